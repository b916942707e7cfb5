// SPDX-License-Identifier: MIT
// The pieces shared by the readers of the project's tab-separated text files (data/words.txt,
// data/polyphones.txt): their lines, their fields, and their readings.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace velquor {

// Calls visit(number, line) for each line of text, numbered from 1, without its newline.
template <typename Visit>
void for_each_line(std::u32string_view text, Visit&& visit) {
  std::size_t number = 0;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find(U'\n', start), text.size());
    visit(++number, text.substr(start, end - start));
    start = end + 1;
  }
}

// The fields of a line, split at every tab: "a\tb" gives a and b, "a\t" gives a and an empty one.
std::vector<std::u32string_view> split_tabs(std::u32string_view line);

// The number of syllables of a reading made of syllables of lower-case letters each ending in a
// tone digit 1 to 5 (yin2hang2: 2), or nullopt when it is not one (yin, yin0, Yin2, 22).
std::optional<std::size_t> count_syllables(std::u32string_view reading);

}  // namespace velquor
