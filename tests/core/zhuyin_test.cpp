// SPDX-License-Identifier: MIT
#include "lookup/zhuyin.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "dict/readin.h"
#include "dict/utf8_text.h"

#ifndef VELQUOR_DATA_FILE
#error "VELQUOR_DATA_FILE must name the shipped data file"
#endif
#ifndef VELQUOR_WORDS_TEXT
#error "VELQUOR_WORDS_TEXT must name the words table's text"
#endif

namespace velquor {
namespace {

// Tests conversion between tone-digit pinyin and zhuyin. `zhuyin_of` writes tone 1 unmarked, tones
// 2 to 4 as a trailing mark and tone 5 as a leading ˙; for example, ma5 gives ˙ㄇㄚ. `read_zhuyin`
// splits zhuyin into syllables, taking the longest match first. It gives tone 0 where no mark is
// written, 1 for ˉ and 5 for ˙. The round-trip tests take every reading from the shipped data file
// and from the words text. Each must give a zhuyin that no other reading gives and that reads back
// as one syllable with the same letters and tone.
TEST(Zhuyin, FromPinyin) {
  const struct {
    std::u32string_view reading, zhuyin;
  } cases[] = {
      {U"ni3", U"ㄋㄧˇ"},
      {U"hao3", U"ㄏㄠˇ"},
      {U"ma1", U"ㄇㄚ"},
      {U"ma5", U"˙ㄇㄚ"},
      {U"ni", U"ㄋㄧ"},
      {U"xian1", U"ㄒㄧㄢ"},
      {U"zhuang4", U"ㄓㄨㄤˋ"},
      {U"shuo1", U"ㄕㄨㄛ"},
      // zhi and its kin are the initial alone.
      {U"zhi1", U"ㄓ"},
      {U"chi2", U"ㄔˊ"},
      {U"shi4", U"ㄕˋ"},
      {U"ri4", U"ㄖˋ"},
      {U"zi3", U"ㄗˇ"},
      {U"ci2", U"ㄘˊ"},
      {U"si1", U"ㄙ"},
      {U"shi5", U"˙ㄕ"},
      // ü, after n and l, after j q x, and written y.
      {U"lv4", U"ㄌㄩˋ"},
      {U"lü4", U"ㄌㄩˋ"},
      {U"nve4", U"ㄋㄩㄝˋ"},
      {U"ju1", U"ㄐㄩ"},
      {U"quan2", U"ㄑㄩㄢˊ"},
      {U"xue2", U"ㄒㄩㄝˊ"},
      {U"jun4", U"ㄐㄩㄣˋ"},
      {U"yu2", U"ㄩˊ"},
      {U"yuan2", U"ㄩㄢˊ"},
      {U"yue4", U"ㄩㄝˋ"},
      {U"yun2", U"ㄩㄣˊ"},
      {U"jiong3", U"ㄐㄩㄥˇ"},
      {U"yong3", U"ㄩㄥˇ"},
      // y and w, and the shortened finals.
      {U"yi1", U"ㄧ"},
      {U"yi2", U"ㄧˊ"},
      {U"ying1", U"ㄧㄥ"},
      {U"yin1", U"ㄧㄣ"},
      {U"ye4", U"ㄧㄝˋ"},
      {U"you3", U"ㄧㄡˇ"},
      {U"yo1", U"ㄧㄛ"},
      {U"wu3", U"ㄨˇ"},
      {U"wei4", U"ㄨㄟˋ"},
      {U"weng1", U"ㄨㄥ"},
      {U"gong1", U"ㄍㄨㄥ"},
      {U"liu2", U"ㄌㄧㄡˊ"},
      {U"gui4", U"ㄍㄨㄟˋ"},
      {U"lun2", U"ㄌㄨㄣˊ"},
      {U"bo1", U"ㄅㄛ"},
      {U"lo5", U"˙ㄌㄛ"},
      // Syllables of their own.
      {U"er2", U"ㄦˊ"},
      {U"er5", U"˙ㄦ"},
      {U"r5", U"ㄦ"},
      {U"eh2", U"ㄝˊ"},
      {U"m2", U"ㄇˊ"},
      {U"n2", U"ㄋˊ"},
      {U"ng2", U"ㄫˊ"},
      {U"hm5", U"˙ㄏㄇ"},
      {U"hng4", U"ㄏㄫˋ"},
      {U"ai4", U"ㄞˋ"},
      {U"ou1", U"ㄡ"},
      {U"e4", U"ㄜˋ"},
      {U"ang2", U"ㄤˊ"},
      {U"eng1", U"ㄥ"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(text_to_utf8(c.reading));
    // A reading without a digit, such as "ni", is written with no tone mark.
    EXPECT_EQ(zhuyin_of(c.reading), c.zhuyin);
  }
}

TEST(Zhuyin, NoSyllableGivesNothing) {
  // Filled first, so that the test shows `write_zhuyin` empties it when it fails.
  std::u32string out = U"left over";
  for (const std::u32string_view reading :
       {U"", U"3", U"ni6", U"ni0", U"Ni3", U"bv3", U"jv1", U"x3", U"r3x"}) {
    SCOPED_TRACE(text_to_utf8(reading));
    EXPECT_FALSE(write_zhuyin(reading, out));
    EXPECT_EQ(out, U"");
  }
}

TEST(Zhuyin, ToPinyin) {
  using S = std::vector<ZhuyinSyllable>;
  const struct {
    std::u32string_view zhuyin;
    S syllables;
  } cases[] = {
      {U"ㄋㄧˇㄏㄠˇ", {{U"ni", 3}, {U"hao", 3}}},
      {U"ㄋㄧˇ ㄏㄠˇ", {{U"ni", 3}, {U"hao", 3}}},
      {U"ㄒㄧㄢ", {{U"xian", 0}}},  // the longest syllable first
      {U"ㄒㄧ ㄢ", {{U"xi", 0}, {U"an", 0}}},
      {U"ㄋㄧㄚ", {{U"ni", 0}, {U"a", 0}}},  // no syllable nia
      {U"˙ㄇㄚ", {{U"ma", 5}}},
      {U"ㄇㄚˉ", {{U"ma", 1}}},
      {U"ㄓ", {{U"zhi", 0}}},
      {U"ㄓㄨㄥ　ㄍㄨㄛˊ", {{U"zhong", 0}, {U"guo", 2}}},
      {U"ㄓㄧ", {{U"zhi", 0}, {U"yi", 0}}},  // zhi is never written with ㄧ
      {U"ㄨㄥ", {{U"weng", 0}}},
      {U"ㄏㄨㄥˊ", {{U"hong", 2}}},
      {U"ㄩㄥˇ", {{U"yong", 3}}},
      {U"ㄐㄩㄥˇ", {{U"jiong", 3}}},
      {U"ㄌㄩˋ", {{U"lv", 4}}},
      {U"ㄐㄩ", {{U"ju", 0}}},
      {U"ㄋㄩㄝˋ", {{U"nve", 4}}},
      {U"ㄧㄡˇ", {{U"you", 3}}},
      {U"ㄌㄧㄡˊ", {{U"liu", 2}}},
      {U"ㄍㄨㄟˋ", {{U"gui", 4}}},
      {U"ㄝˊ", {{U"eh", 2}}},
      {U"ㄦˊ", {{U"er", 2}}},
      {U"ㄏㄇ", {{U"hm", 0}}},
      {U"ㄏㄫˋ", {{U"hng", 4}}},
      {U"ㄫˊ", {{U"ng", 2}}},
      {U"ㄇ", {{U"m", 0}}},
      {U"ㄇㄇㄚ", {{U"m", 0}, {U"ma", 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(text_to_utf8(c.zhuyin));
    const std::optional<S> read = read_zhuyin(c.zhuyin);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, c.syllables);
  }
  for (const std::u32string_view bad :
       {U"", U"  ", U"ㄅㄩ", U"ˇ", U"˙", U"˙ㄇㄚˇ", U"ni3", U"ㄋㄧˇx", U"ㄍ", U"ㄋㄧˇˇ"}) {
    SCOPED_TRACE(text_to_utf8(bad));
    EXPECT_FALSE(read_zhuyin(bad).has_value());
  }
}

TEST(Zhuyin, SignsOfZhuyin) {
  for (const char32_t ch : {U'ㄅ', U'ㄩ', U'ㄫ', U'ˇ', U'˙', U'ˊ', U'ˋ'}) EXPECT_TRUE(is_zhuyin_sign(ch));
  for (const char32_t ch : {U'n', U'你', U'3', U' ', U'ǐ'}) EXPECT_FALSE(is_zhuyin_sign(ch));
}

// Every reading written as zhuyin reads back as the same syllable and tone (the first tone being
// unmarked), and no two syllables share a spelling.
void expect_round_trip(const std::set<std::u32string>& readings) {
  // An empty set would pass every check below without testing anything.
  ASSERT_FALSE(readings.empty());
  std::set<std::u32string> spellings;
  for (const std::u32string& reading : readings) {
    SCOPED_TRACE(text_to_utf8(reading));
    const std::u32string zhuyin = zhuyin_of(reading);
    ASSERT_FALSE(zhuyin.empty());
    // `insert` gives false when the zhuyin is already in the set, meaning two readings share one
    // spelling.
    EXPECT_TRUE(spellings.insert(zhuyin).second) << "shared by another reading: " << text_to_utf8(zhuyin);
    const std::optional<std::vector<ZhuyinSyllable>> back = read_zhuyin(zhuyin);
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->size(), 1u);
    // The last character is the tone digit. Tone 1 is written unmarked, so it comes back as 0.
    const int tone = static_cast<int>(reading.back() - U'0');
    EXPECT_EQ(back->front().letters, reading.substr(0, reading.size() - 1));
    EXPECT_EQ(back->front().tone, tone == 1 ? 0 : tone);
  }
}

TEST(Zhuyin, EveryReadingOfTheDataGoesAndComesBack) {
  const Tables t = readin(VELQUOR_DATA_FILE);
  std::set<std::u32string> readings;
  // Each step moves past the run and one more element of `pytab`, to the start of the next run.
  for (std::size_t i = 0; i < t.pytab.size();) {
    const std::u32string_view run = entry_run(t.pytab, i);
    readings.emplace(run);
    i += 1 + run.size();
  }
  expect_round_trip(readings);
}

// The words table's readings too, but for wong, an old spelling of weng, which comes back as weng.
TEST(Zhuyin, EveryReadingOfTheWordsGoesAndComesBack) {
  // The text is split by hand here rather than parsed, so only the reading field matters.
  std::ifstream in(VELQUOR_WORDS_TEXT);
  ASSERT_TRUE(in);
  std::set<std::u32string> readings;
  for (std::string line; std::getline(in, line);) {
    const std::size_t tab = line.find('\t');
    const std::size_t end = line.find('\t', tab + 1);
    // Lines with fewer than two tabs are skipped, such as the unknown-cost line, which has one.
    if (line.starts_with('#') || tab == std::string::npos || end == std::string::npos) continue;
    std::string syllable;
    // The reading field is cut after each digit: "yin2hang2" gives yin2 and hang2.
    for (const char ch : line.substr(tab + 1, end - tab - 1)) {
      syllable += ch;
      if (ch >= '0' && ch <= '9') {
        // wong is left out because its zhuyin is weng's, which would fail the check that spellings
        // are distinct.
        if (!syllable.starts_with("wong")) readings.emplace(syllable.begin(), syllable.end());
        syllable.clear();
      }
    }
  }
  expect_round_trip(readings);
  EXPECT_EQ(zhuyin_of(U"wong1"), zhuyin_of(U"weng1"));
}

}  // namespace
}  // namespace velquor
