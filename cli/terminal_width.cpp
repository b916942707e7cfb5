// SPDX-License-Identifier: MIT
#include "terminal_width.h"

#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <string_view>

namespace velquor::cli {

std::size_t chosen_width(bool terminal, const char* columns, std::size_t window_columns) {
  if (!terminal) return kDefaultWidth;
  if (columns != nullptr) {
    const std::string_view digits(columns);
    std::size_t value = 0;
    // Only one to six digits count, so value stays below a million and cannot overflow: "132"
    // gives 132, while "", "80x" or "0" leave 0 and fall through to the window size.
    const bool whole = !digits.empty() && digits.size() <= 6 &&
                       digits.find_first_not_of("0123456789") == std::string_view::npos;
    for (char c : whole ? digits : std::string_view()) value = value * 10 + static_cast<std::size_t>(c - '0');
    if (value > 0) return value;
  }
  return window_columns > 0 ? window_columns : kDefaultWidth;
}

std::size_t output_width() {
  const bool terminal = ::isatty(STDOUT_FILENO) == 1;
  // Off a terminal the answer is the default anyway, so no ioctl or getenv is needed.
  if (!terminal) return kDefaultWidth;
  struct winsize size {};
  // A failed ioctl counts as 0, so chosen_width falls back to the default.
  const std::size_t window = ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 ? size.ws_col : 0;
  return chosen_width(terminal, ::getenv("COLUMNS"), window);
}

}  // namespace velquor::cli
