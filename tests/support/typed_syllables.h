// SPDX-License-Identifier: MIT
// Syllables as users type them into a search, each with the table's spelling it means. The core's
// respelling, the window's search page and velquor-cli search are each tested on these rows, so
// the three can never disagree about what a typed syllable finds.
#pragma once

#include <string_view>

namespace velquor::testing {

struct TypedSyllable {
  const char* name;
  std::u32string_view typed;
  std::u32string_view spelled;  // in the table's spelling
};

inline constexpr TypedSyllable kTypedSyllables[] = {
    {"ü with no tone", U"lü", U"lv"},      {"tone mark", U"nǐ", U"ni3"},
    {"ü with a tone mark", U"lǜ", U"lv4"}, {"blanks around", U" ni3 ", U"ni3"},
    {"lue for lüe", U"lue4", U"lve4"},     {"capitalised", U"Ni3", U"ni3"},
    {"full-width", U"ｎｉ３", U"ni3"},     {"lüe with marks", U"lüè", U"lve4"},
};

}  // namespace velquor::testing
