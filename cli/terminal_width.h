// SPDX-License-Identifier: MIT
// How wide a line of output may be when no width is given: the terminal's, when standard output
// is one, else 80 columns.
#pragma once

#include <cstddef>

namespace velquor::cli {

constexpr std::size_t kDefaultWidth = 80;

// The rule, apart from the system: on a terminal, COLUMNS when it holds a whole number above
// zero (the shell keeps it up to date as the window is resized), else the window size the
// terminal reports (0 when unknown), else the default; off a terminal, the default.
std::size_t chosen_width(bool terminal, const char* columns, std::size_t window_columns);

// The rule applied to standard output.
std::size_t output_width();

}  // namespace velquor::cli
