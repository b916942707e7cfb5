// SPDX-License-Identifier: MIT
#include "lookup/sound_search.h"

#include <gtest/gtest.h>

#include <string>

#include "dict/definitions_file.h"
#include "dict/utf8_text.h"
#include "lookup/definitions.h"

#ifndef VELQUOR_DEFINITIONS_FILE
#error "VELQUOR_DEFINITIONS_FILE must name the built definitions table"
#endif

namespace velquor {
namespace {

// The characters a single syllable finds.
constexpr std::u32string_view kPinyinTable = U"你ni3泥ni2先xian1西xi1安an1北bei3京jing1";

// Words, in the text's order, with usage counts that rank them; 地道 twice, as two readings.
const char* const kWordsText =
    "[entries]\n"
    "你\t你\tni3\t100000\tyou\t\t\n"
    "你好\t你好\tni3 hao3\t3000\thello\t\t\n"
    "先\t先\txian1\t50000\tearly\t\t\n"
    "北京\t北京\tBei3 jing1\t9000\tBeijing\t\t\n"
    "地道\t地道\tdi4 dao4\t400\ttunnel\t\t\n"
    "地道\t地道\tdi4 dao5\t900\tauthentic\t\t\n"
    "好\t好\thao3\t90000\tgood\t\t\n"
    "背景\t背景\tbei4 jing3\t5000\tbackground\t\t\n"
    "西安\t西安\tXi1 an1\t2000\tXi'an\t\t\n"
    "银行\t銀行\tyin2 hang2\t7000\tbank\t\t\n"
    "锡安\t錫安\tXi1 an1\t10\tZion\t\t\n"
    "[characters]\n";

struct SoundCase {
  const char* name;
  std::u32string_view query;
  std::u32string_view found;
  bool reads_words;  // whether the definitions table is read for it
};

const SoundCase kCases[] = {
    // One syllable: the characters of the pinyin table, as before.
    {"a syllable with a tone", U"ni3", U"你", false},
    {"a syllable for every tone", U"ni", U"你泥", false},
    {"a syllable the letters could also cut in two", U"xian", U"先", false},
    {"capitals throughout keep their exact meaning", U"NI3", U"", true},
    // Several syllables: the words read so, most used first, one blank between.
    {"run together", U"nihao", U"你好", true},
    {"with tones and a blank", U"ni3 hao3", U"你好", true},
    {"a tone that disagrees", U"ni3hao4", U"", true},
    {"tone marks", U"nǐhǎo", U"你好", true},
    {"full-width letters", U"ｎｉｈａｏ", U"你好", true},
    {"two words, the most used first", U"beijing", U"北京 背景", true},
    {"tones choose one", U"bei4 jing3", U"背景", true},
    {"an apostrophe between syllables", U"xi'an", U"西安 锡安", true},
    {"a word with two readings, once", U"didao", U"地道", true},
    {"a character entry is no word", U"hao3", U"", true},
    {"nothing read so", U"zzz", U"", true},
    // Zhuyin, as the pinyin it writes.
    {"zhuyin, one syllable with its tone", U"ㄋㄧˇ", U"你", false},
    {"zhuyin without a mark, every tone", U"ㄋㄧ", U"你泥", false},
    {"zhuyin, the longest syllable first", U"ㄒㄧㄢ", U"先", false},
    {"zhuyin, two syllables with a blank", U"ㄅㄟˇ ㄐㄧㄥ", U"北京", true},
    {"zhuyin, two syllables run together", U"ㄅㄟˋㄐㄧㄥˇ", U"背景", true},
    {"zhuyin mixed with letters", U"ㄋㄧˇhao", U"", false},
};

TEST(SoundSearch, Cases) {
  const Tables t = make_tables(std::u32string(kPinyinTable), U"");
  const DefinitionTable words =
      parse_definitions("fixture", definitions_bytes(parse_definitions_text("fixture", kWordsText)));
  for (const SoundCase& c : kCases) {
    SCOPED_TRACE(c.name);
    bool read = false;
    SoundSearch search(t, [&]() -> const DefinitionTable& {
      read = true;
      return words;
    });
    EXPECT_EQ(text_to_utf8(search(c.query)), text_to_utf8(c.found));
    EXPECT_EQ(read, c.reads_words);
  }
}

// The index of the words by their letters answers as the plain scan of every entry does, on the
// shipped table.
TEST(PinyinIndex, AnswersAsTheScanOfEveryEntry) {
  const DefinitionTable table = load_definitions(VELQUOR_DEFINITIONS_FILE);
  const PinyinIndex index(table);
  const std::u32string_view kQueries[] = {
      U"nihao",   U"ni3 hao3", U"ni3hao4", U"bei jing", U"xi'an",       U"xian",
      U"yínháng", U"lu:e4",    U"lve",     U"shi shi",  U"zhong1 guo2", U"didao",
      U"sdian",   U"a",        U"er2",     U"",         U"ni3 !",       U"Beijing",
  };
  for (const std::u32string_view q : kQueries) {
    SCOPED_TRACE(text_to_utf8(q));
    const std::vector<Definition> want = pinyin_matches(table, q, 50);
    const std::vector<Definition> got = index.matches(q, 50);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].simplified, want[i].simplified);
      EXPECT_EQ(got[i].syllables, want[i].syllables);
    }
  }
  const std::vector<Definition> hello = index.matches(U"nihao", 1);
  ASSERT_EQ(hello.size(), 1u);
  EXPECT_EQ(hello.front().simplified, U"你好");
}

}  // namespace
}  // namespace velquor
