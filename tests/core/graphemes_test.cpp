// SPDX-License-Identifier: MIT
// User-perceived characters stay whole wherever a lookup separates its pieces.
#include "lookup/graphemes.h"

#include <gtest/gtest.h>
#include <utf8proc.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "lookup/lookup.h"

namespace velquor {
namespace {

std::vector<std::size_t> cluster_ends(std::u32string_view text) {
  std::vector<std::size_t> ends;
  for (std::size_t start = 0; start < text.size(); start = ends.back())
    ends.push_back(cluster_end(text, start));
  return ends;
}

TEST(Graphemes, ClustersEndWhereUnicodeSays) {
  const struct {
    const char* name;
    std::u32string text;
    std::vector<std::size_t> ends;
  } cases[] = {
      {"ideographs and ASCII stand alone", U"你好a,", {1, 2, 3, 4}},
      {"emoji with a skin tone", U"\U0001F44D\U0001F3FD你", {2, 3}},
      {"family joined by zero-width joiners", U"\U0001F468\u200D\U0001F469\u200D\U0001F467", {5}},
      {"two flags", U"\U0001F1E8\U0001F1F3\U0001F1EF\U0001F1F5", {2, 4}},
      {"odd regional indicator stands alone", U"\U0001F1E8\U0001F1F3\U0001F1EF", {2, 3}},
      {"letter with combining accent", U"e\u0301x", {2, 3}},
      {"ideograph with variation selector", U"你\uFE00好", {2, 3}},
      {"carriage return and line feed", U"\r\n\n", {2, 3}},
      {"Hangul jamo make one syllable", U"\u1100\u1161\u11A8", {3}},
      {"lone surrogate takes an accent like any character", U"\xD800\u0301", {2}},
      {"values beyond Unicode stand alone", std::u32string{0x110000, 0x0301}, {1, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(cluster_ends(c.text), c.ends);
  }
}

// Where most of a Chinese text's signs meet, clusters are ended without asking the Unicode tables:
// every such sign, and those just outside their blocks (the carriage return too, for the line
// feed), next to itself, a letter, an ideograph, a full stop, a combining accent and a zero-width
// joiner, ends where utf8proc's rules say.
TEST(Graphemes, CommonSignsEndWhereUtf8procSays) {
  const std::pair<char32_t, char32_t> blocks[] = {{0x0A, 0x0A},     {0x20, 0x7E},     {0x2010, 0x2027},
                                                  {0x2500, 0x257F}, {0x3000, 0x3029}, {0x3400, 0x4DBF},
                                                  {0x4E00, 0x9FFF}, {0xFF01, 0xFF5E}};
  const char32_t neighbours[] = {U'a', U'中', U'。', 0x0301, 0x200D};
  for (const auto& [first, last] : blocks) {
    for (char32_t a = first - 3; a <= last + 3; ++a) {
      for (const char32_t b :
           std::u32string{a, neighbours[0], neighbours[1], neighbours[2], neighbours[3], neighbours[4]}) {
        for (const std::u32string& text : {std::u32string{a, b}, std::u32string{b, a}}) {
          utf8proc_int32_t state = 0;
          const bool breaks = utf8proc_grapheme_break_stateful(
              static_cast<utf8proc_int32_t>(text[0]), static_cast<utf8proc_int32_t>(text[1]), &state);
          ASSERT_EQ(cluster_end(text, 0), breaks ? 1u : 2u)
              << std::hex << "U+" << static_cast<std::uint32_t>(text[0]) << " U+"
              << static_cast<std::uint32_t>(text[1]);
        }
      }
    }
  }
}

// Unicode's own conformance cases: each line of GraphemeBreakTest.txt is a text with ÷ where a
// cluster ends and × where it goes on, e.g. "÷ 0061 × 0308 ÷ 0062 ÷".
TEST(Graphemes, UnicodeConformanceCases) {
  std::ifstream file(VELQUOR_GRAPHEME_TEST_FILE);
  ASSERT_TRUE(file) << "cannot read " << VELQUOR_GRAPHEME_TEST_FILE;
  int cases = 0;
  for (std::string line; std::getline(file, line);) {
    line = line.substr(0, line.find('#'));
    std::istringstream in(line);
    std::u32string text;
    std::vector<std::size_t> ends;
    for (std::string token; in >> token;) {
      if (token == "\xC3\xB7") {  // ÷
        if (!text.empty()) ends.push_back(text.size());
      } else if (token != "\xC3\x97") {  // ×
        text.push_back(static_cast<char32_t>(std::stoul(token, nullptr, 16)));
      }
    }
    if (text.empty()) continue;
    ++cases;
    SCOPED_TRACE(line);
    EXPECT_EQ(cluster_ends(text), ends);
  }
  EXPECT_GT(cases, 0) << "no cases in " << VELQUOR_GRAPHEME_TEST_FILE;
}

// Over 你ni3 好hao3 中zhong1 国guo2 and 中4 国8 你7 好6: the conversion with its starting settings,
// the counts one by one, and the total.
TEST(Graphemes, LookupsNeverSplitAUserPerceivedCharacter) {
  const Tables t = make_tables(U"你ni3好hao3中zhong1国guo2", U"中4国8你7好6");
  const struct {
    const char* name;
    std::u32string text;
    std::u32string pinyin;
    std::u32string each;
    std::u32string total;
  } cases[] = {
      {"emoji with a skin tone", U"你\U0001F44D\U0001F3FD好", U"ni \U0001F44D\U0001F3FD hao",
       U"7,\U0001F44D\U0001F3FD,6", U"13"},
      {"family joined by zero-width joiners", U"\U0001F468\u200D\U0001F469\u200D\U0001F467你",
       U"\U0001F468\u200D\U0001F469\u200D\U0001F467 ni", U"\U0001F468\u200D\U0001F469\u200D\U0001F467,7",
       U"7"},
      {"flag after the last character found", U"中国\U0001F1E8\U0001F1F3", U"zhong guo \U0001F1E8\U0001F1F3",
       U"4,8,\U0001F1E8\U0001F1F3", U"12,\U0001F1E8\U0001F1F3"},
      {"letter with combining accent", U"e\u0301你", U"e\u0301 ni", U"e\u0301,7", U"7"},
      {"ideograph with variation selector keeps it after its reading", U"你\uFE00好", U"ni\uFE00 hao",
       U"7\uFE00,6", U"13"},
      {"mark joined to the last character found follows the total", U"中好\u0301", U"zhong hao\u0301",
       U"4,6\u0301", U"10\u0301"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ftfindpy(t, c.text, {}), c.pinyin);
    EXPECT_EQ(ftbh(t, c.text, {false, U","}), c.each);
    EXPECT_EQ(ftbh(t, c.text, {true, U","}), c.total);
  }
}

}  // namespace
}  // namespace velquor
