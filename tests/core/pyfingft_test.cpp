// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "lookup/lookup.h"

namespace velquor {
namespace {

// One lookup: the pinyin table to search, the query, and the head characters expected, compared as
// one string, so their order and any repeats count.
struct SearchCase {
  const char* name;
  std::u32string_view pytab;
  std::u32string_view py;
  std::u32string_view found;
};

// Each entry is a head character followed by its syllable and tone digit; ni3 appears twice, so a
// query of ni3 yields two characters.
constexpr std::u32string_view kTable = U"你ni3泥ni2年nian2拟ni3";

const SearchCase kCases[] = {
    {"syllable with tone", kTable, U"ni3", U"你拟"},
    {"syllable without tone matches every tone, not longer syllables", kTable, U"ni", U"你泥拟"},
    {"letter before the match: part of a longer syllable", kTable, U"i3", U""},
    {"comparison is case-sensitive", kTable, U"NI3", U""},
    {"longer syllable", kTable, U"nian", U"年"},
    {"nothing found", kTable, U"xyz", U""},
    {"character with two matching entries is listed twice", U"还hai2还huan2还hai4", U"hai", U"还还"},
    {"occurrence at the very start has no character before it", U"ni3你ni3", U"ni3", U"你"},
    {"occurrence that ends the table counts", U"你ni3泥ni", U"ni", U"你泥"},
    {"a Chinese character as query finds nothing in a well-formed table", kTable, U"泥", U""},
    {"a query starting with a digit never takes the previous tone digit", U"你ni3泥ni2", U"3", U""},
    {"a query of a head and its syllable never takes a tone digit", U"你ni3泥ni2", U"泥ni", U""},
    {"overlapping occurrences are each visited", U"啊aa啊aaa", U"aa", U"啊"},
    {"a bracket counts as a letter", U"你ni[3", U"ni", U""},
    {"characters outside the BMP head entries", U"\U00020000ba1", U"ba", U"\U00020000"},
    {"empty query finds nothing", kTable, U"", U""},
};

TEST(Pyfingft, Cases) {
  for (const SearchCase& c : kCases) {
    // Every case runs in this one loop, so the trace names the case that failed.
    SCOPED_TRACE(c.name);
    // The second table is left empty; these cases search only the first.
    const Tables t = make_tables(std::u32string(c.pytab), U"");
    EXPECT_EQ(pyfingft(t, c.py), c.found);
  }
}

}  // namespace
}  // namespace velquor
