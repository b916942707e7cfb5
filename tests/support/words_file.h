// SPDX-License-Identifier: MIT
// Small words tables for the tests, laid out as tools/mkwords.py lays out words.dat.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velquor::testing {

struct FixtureWord {
  std::u32string headword;
  std::string reading;  // one syllable per character, each ending in its tone digit: yin2hang2
  std::uint32_t cost;
};

// The bytes of a words table holding these words (in any order; each headword once), with the
// given cost for a character that is no word.
std::string make_words_file(const std::vector<FixtureWord>& words, std::uint32_t unknown_cost);

}  // namespace velquor::testing
