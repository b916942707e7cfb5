// SPDX-License-Identifier: MIT
#include "tab_separated.h"

namespace velquor {

// The result always has at least one field. An empty line gives one empty field, and each tab adds
// one more, so "a\t\tb" gives a, an empty field and b.
std::vector<std::u32string_view> split_tabs(std::u32string_view line) {
  std::vector<std::u32string_view> fields;
  for (std::size_t start = 0;;) {
    const std::size_t tab = line.find(U'\t', start);
    // When no tab is left, npos is passed as the length, which keeps the rest of the line.
    fields.push_back(line.substr(start, tab == std::u32string_view::npos ? tab : tab - start));
    if (tab == std::u32string_view::npos) return fields;
    start = tab + 1;
  }
}

std::optional<std::size_t> count_syllables(std::u32string_view reading) {
  std::size_t count = 0, letters = 0;
  for (const char32_t c : reading) {
    if (c >= U'a' && c <= U'z') {
      ++letters;
    } else if (c >= U'1' && c <= U'5' && letters > 0) {
      ++count;
      letters = 0;
    } else {
      return std::nullopt;
    }
  }
  // Letters with no closing digit, or no syllable at all, give nullopt: both "yin2h" and "" fail.
  if (letters > 0 || count == 0) return std::nullopt;
  return count;
}

}  // namespace velquor
