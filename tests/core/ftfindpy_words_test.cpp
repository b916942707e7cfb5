// SPDX-License-Identifier: MIT
// Word-aware conversion over a fixture pinyin table and a fixture words table.
#include "lookup/ftfindpy_words.h"

#include <gtest/gtest.h>

#include "dict/readin.h"
#include "dict/words_writer.h"
#include "tests/support/model_file.h"

namespace velquor {
namespace {

// The per-character table: 行 xing2 and 乐 le4 are the first readings, 乙 yi3; 空 has an empty run.
// 銀 (traditional) and 丁 are not in it.
const Tables kTables =
    make_tables(U"你ni3好hao3银yin2行xing2音yin1乐le4甲jia3乙yi3丙bing3空了liao3长zhang3", U"");

// 甲乙 and 乙丙 overlap with different readings of 乙, so the split shows in the answer.
WordTable fixture_words(std::uint32_t jia_yi, std::uint32_t yi_bing) {
  const std::vector<WordEntry> words = {
      {U"银行", "yin2hang2", 5000}, {U"銀行", "yin2hang2", 5000}, {U"音乐", "yin1yue4", 5000},
      {U"银", "yin2", 8000},        {U"行", "xing2", 6000},       {U"銀", "yin2", 9000},
      {U"丁", "ding1", 10000},      {U"甲乙", "jia3yi1", jia_yi}, {U"乙丙", "yi4bing3", yi_bing},
      {U"甲", "jia3", 3000},        {U"丙", "bing3", 3000},       {U"你", "ni2", 3000},
      {U"b", "bi3", 100},           {U"行b", "hang2bi3", 100},    {U"西安", "xi1an1", 4000},
      {U"安", "an1", 4000},
  };
  return parse_words("fixture", write_words_table(words, 10000));
}

const WordTable kWords = fixture_words(3000, 2000);

const ConvertSettings kStart{};
const ConvertSettings kTones{true, U" ", true};
const ConvertSettings kJoined{false, U" ", false};
const ConvertSettings kMarks{true, U" ", false, true};
const ConvertSettings kMarksJoined{false, U" ", false, true};

struct Case {
  const char* name;
  std::u32string_view ft;
  ConvertSettings settings;
  std::u32string_view pinyin;
};

TEST(FtfindpyWords, Cases) {
  const Case cases[] = {
      {"a word beats the first readings of its characters", U"银行", kStart, U"yin hang"},
      {"words side by side", U"银行音乐", kStart, U"yin hang yin yue"},
      {"the character alone keeps its own reading", U"行", kStart, U"xing"},
      {"traditional headword", U"銀行", kStart, U"yin hang"},
      {"traditional character alone, which pytab lacks", U"銀", kTones, U"yin2"},
      {"character in no word, read by pytab", U"好", kTones, U"hao3"},
      {"character alone read by the words table before pytab", U"你", kTones, U"ni2"},
      {"character only the words table holds, as rare as an unknown one", U"丁", kTones, U"ding1"},
      {"the cheaper split wins: 甲 乙丙", U"甲乙丙", kTones, U"jia3 yi4 bing3"},
      {"one word when nothing follows", U"甲乙", kTones, U"jia3 yi1"},
      {"empty run appends only the separator", U"你空好", kStart, U"ni  hao"},
      {"letters and digits run together are copied as one piece", U"a1银行", kStart, U"a1 yin hang"},
      {"unknown characters copied", U"银☃行", kStart, U"yin ☃ xing"},
      {"signs from 0 to z copied even where the table holds them", U"行b", kStart, U"xing b"},
      {"punctuation splits words", U"银，行", kStart, U"yin ， xing"},
      {"separate off", U"银行音乐", kJoined, U"yinhangyinyue"},
      {"run together, an apostrophe inside a word", U"西安", kJoined, U"xi'an"},
      {"run together, an apostrophe between words", U"银行安", kMarksJoined, U"yínháng'ān"},
      {"run together, an apostrophe after a character alone", U"好安", kJoined, U"hao'an"},
      {"separated, no apostrophe", U"西安", kStart, U"xi an"},
      {"tones on", U"银行", kTones, U"yin2 hang2"},
      {"multi-character separator", U"银行好", {true, U", ", false}, U"yin, hang, hao"},
      {"empty separator with separate on", U"银行", {true, U"", true}, U"yin2hang2"},
      {"tone marks", U"银行音乐", kMarks, U"yín háng yīn yuè"},
      {"tone marks win over tones", U"你好", {true, U" ", true, true}, U"ní hǎo"},
      {"rule for a polyphone alone: 了 after a verb", U"好了", kTones, U"hao3 le5"},
      {"rule for a polyphone alone: 长 alone is long", U"长", kTones, U"chang2"},
      {"emoji with a skin tone between words", U"银行\U0001F44D\U0001F3FD音乐", kStart,
       U"yin hang \U0001F44D\U0001F3FD yin yue"},
      {"family joined by zero-width joiners", U"\U0001F468\u200D\U0001F469\u200D\U0001F467银行", kStart,
       U"\U0001F468\u200D\U0001F469\u200D\U0001F467 yin hang"},
      {"flag", U"银行\U0001F1E8\U0001F1F3", kStart, U"yin hang \U0001F1E8\U0001F1F3"},
      {"letter with combining accent", U"e\u0301银行", kStart, U"e\u0301 yin hang"},
      {"variation selector inside a word stays with its syllable", U"银\uFE00行", kStart, U"yin\uFE00 hang"},
      {"combining mark after a character alone", U"好\u0301", kStart, U"hao\u0301"},
      {"character outside the BMP, no word", U"\U00020000", kStart, U"\U00020000"},
      {"empty text", U"", kStart, U""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ftfindpy_words(kTables, kWords, c.ft, c.settings), c.pinyin);
  }
}

TEST(FtfindpyWords, CostsDecideTheSplit) {
  // 甲乙 + 丙 costs 1000 + 3000, 甲 + 乙丙 costs 3000 + 2000: now the first word wins.
  EXPECT_EQ(ftfindpy_words(kTables, fixture_words(1000, 2000), U"甲乙丙", kTones), U"jia3 yi1 bing3");
  // Equal costs: the longer first word.
  EXPECT_EQ(ftfindpy_words(kTables, fixture_words(2000, 2000), U"甲乙丙", kTones), U"jia3 yi1 bing3");
}

// Signs that are no ideographs and no words are mostly copied (spaces, punctuation), but a data
// file may read one all the same: it is read as the per-character rule reads it, beside the
// signs that are copied.
TEST(FtfindpyWords, SignsTheTableReadsAreRead) {
  const Tables with_sign = make_tables(U"々ma5好hao3", U"");
  EXPECT_EQ(ftfindpy(with_sign, U"好々 好。", kTones), U"hao3 ma5   hao3 。");
  EXPECT_EQ(ftfindpy_words(with_sign, kWords, U"好々 好。", kTones), U"hao3 ma5   hao3 。");
  EXPECT_EQ(ftfindpy_words(kTables, kWords, U"好々 好。", kTones), U"hao3 々   hao3 。");
}

// Without words the conversion is ftfindpy's, but for the polyphone rules and the Latin runs.
TEST(FtfindpyWords, WithoutWordsReadsAsFtfindpy) {
  const WordTable none;
  // Signs stand apart here: a run of letters and digits would be one piece (see Cases).
  for (std::u32string_view text : {U"你好银行音乐", U"a，1，☃\U0001F44D\U0001F3FD好\u0301", U"你空好"}) {
    for (const ConvertSettings& s : {kStart, kTones, kJoined, kMarks}) {
      EXPECT_EQ(ftfindpy_words(kTables, none, text, s), ftfindpy(kTables, text, s));
    }
  }
}

// The model's reading replaces the dictionary's where a rule speaks: for a character alone from its
// neighbours and the pieces beside it, inside a word for that word only.
TEST(FtfindpyWords, ModelDecidesWhereItSpeaks) {
  const PolyphoneModel model =
      parse_polyphone_model("fixture", testing::make_model_file("丙\tword-after\t银行\tbing4\t2\t0\n"
                                                                "乐\tword\t音乐\tlao4\t2\t0\n"
                                                                "行\tc+1\t好\thang2\t2\t0\n"
                                                                "行\tword-before\t音乐\thang4\t2\t0\n"));
  const struct {
    const char* name;
    std::u32string_view ft;
    ConvertSettings settings;
    std::u32string_view with_model, without;
  } cases[] = {
      {"a character alone, by its neighbour", U"行好", kTones, U"hang2 hao3", U"xing2 hao3"},
      {"the same character, other neighbours", U"行你", kTones, U"xing2 ni2", U"xing2 ni2"},
      {"a character inside its word", U"音乐", kTones, U"yin1 lao4", U"yin1 yue4"},
      {"the word before a character alone", U"音乐行", kTones, U"yin1 lao4 hang4", U"yin1 yue4 xing2"},
      {"the word after a character alone", U"丙银行", kTones, U"bing4 yin2 hang2", U"bing3 yin2 hang2"},
      {"a word rule is not a rule for the character alone", U"乐", kTones, U"le4", U"le4"},
      {"the model's reading styled as any other", U"行好", kMarks, U"háng hǎo", U"xíng hǎo"},
      {"and joined as any other", U"行好音乐", kJoined, U"hanghaoyinlao", U"xinghaoyinyue"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ftfindpy_words(kTables, kWords, c.ft, c.settings, &model), c.with_model);
    EXPECT_EQ(ftfindpy_words(kTables, kWords, c.ft, c.settings), c.without);
  }
}

TEST(FtfindpyWords, ShippedTables) {
  const Tables t = readin(VELQUOR_DATA_FILE);
  const WordTable w = load_words(VELQUOR_WORDS_FILE);
  const struct {
    std::u32string_view ft;
    std::u32string_view pinyin;
  } cases[] = {
      {U"音乐 重庆 土地 银行", U"yin yue   chong qing   tu di   yin hang"},
      {U"銀行", U"yin hang"},
      {U"我们去银行取钱了。", U"wo men qu yin hang qu qian le 。"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ftfindpy_words(t, w, c.ft, kStart), c.pinyin);
  }
}

}  // namespace
}  // namespace velquor
