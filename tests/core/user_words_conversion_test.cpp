// SPDX-License-Identifier: MIT
// The user's words in conversion: they win the split and keep their readings against the polyphone
// rules and the model, a one-character entry reads its character standing alone, and a text read
// in pieces gives the whole text's answer even when a user word lies across a cut.
#include <gtest/gtest.h>

#include "dict/readin.h"
#include "dict/user_words.h"
#include "dict/words_writer.h"
#include "lookup/ftfindpy_words.h"
#include "lookup/plain_writer.h"
#include "lookup/reading_styler.h"
#include "tests/support/model_file.h"

namespace velquor {
namespace {

// 行 xing2, 乐 le4, 了 liao3 and 长 zhang3 are pytab's first readings.
const Tables kTables =
    make_tables(U"你ni3好hao3银yin2行xing2音yin1乐le4甲jia3乙yi3丙bing3了liao3长zhang3", U"");

// 甲乙 is far cheaper than 乙丙, so the table alone splits 甲乙丙 as 甲乙 丙.
const WordTable kWords = parse_words("fixture", write_words_table(
                                                    {
                                                        {U"银行", "yin2hang2", 5000},
                                                        {U"音乐", "yin1yue4", 5000},
                                                        {U"甲乙", "jia3yi1", 1000},
                                                        {U"乙丙", "yi4bing3", 9000},
                                                        {U"行", "xing2", 6000},
                                                        {U"乐", "le4", 6000},
                                                    },
                                                    10000));

const PolyphoneModel kModel =
    parse_polyphone_model("fixture", testing::make_model_file("乐\tword\t音乐\tlao4\t2\t0\n"
                                                              "行\tc+1\t好\thang2\t2\t0\n"));

UserWords user_words(std::string_view text) {
  UserWords u;
  u.add_text("my.txt", text);
  return u;
}

ConvertSettings tones() {
  ConvertSettings s;
  s.tones = true;
  return s;
}

TEST(UserWordsConversion, WinInSplitAndReading) {
  const struct {
    const char* name;
    std::string_view dict;
    std::u32string_view text;
    std::u32string_view with_words, without;
  } cases[] = {
      {"a user word wins the split over a cheaper table word", "乙丙 yi3 bing1", U"甲乙丙", U"jia3 yi3 bing1",
       U"jia3 yi1 bing3"},
      {"a user word replaces the table's reading of the same word", "银行 yin2 xing2", U"银行", U"yin2 xing2",
       U"yin2 hang2"},
      {"a user word longer than the table's longest", "好银行音乐 hao3 yin2 xing2 yin1 le4", U"你好银行音乐",
       U"ni3 hao3 yin2 xing2 yin1 le4", U"ni3 hao3 yin2 hang2 yin1 lao4"},
      {"the model does not change a user word", "音乐 yin1 yue4", U"音乐", U"yin1 yue4", U"yin1 lao4"},
      {"a one-character entry reads its character alone", "行 heng2", U"行你", U"heng2 ni3", U"xing2 ni3"},
      {"the model does not change a one-character entry", "行 xing2", U"行好", U"xing2 hao3", U"hang2 hao3"},
      {"a one-character entry wins over the polyphone rules", "了 liao3", U"好了", U"hao3 liao3",
       U"hao3 le5"},
      {"a one-character entry leaves the table's words alone", "行 heng2", U"银行", U"yin2 hang2",
       U"yin2 hang2"},
      {"two user words that overlap: the more probable rest decides", "甲乙 jia1 yi1\n乙丙 yi1 bing1",
       U"甲乙丙", U"jia1 yi1 bing3", U"jia3 yi1 bing3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const UserWords u = user_words(c.dict);
    EXPECT_EQ(ftfindpy_words(kTables, kWords, c.text, tones(), &kModel, &u), c.with_words);
    EXPECT_EQ(ftfindpy_words(kTables, kWords, c.text, tones(), &kModel), c.without);
  }
}

// The answer of a converter read as pieces, through the stages the command line uses.
std::u32string in_pieces(WordsInPieces converter, std::u32string_view text, std::size_t block,
                         const ConvertSettings& s = tones()) {
  std::u32string out;
  PlainWriter writer(s, [&](std::u32string_view part) { out += part; });
  ReadingStyler styler(s, writer);
  for (std::size_t i = 0; i < text.size(); i += block) converter.add(text.substr(i, block), styler);
  converter.finish(styler);
  return out;
}

// Without the words table, a character is read by pytab alone, as ftfindpy reads it; the user's
// words are found where they fit.
TEST(UserWordsConversion, ByCharacters) {
  const UserWords u = user_words("银行 yin2 hang2\n乐 yue4\n");
  const struct {
    std::u32string_view text, answer;
  } cases[] = {
      {U"银行", U"yin2 hang2"},          {U"行", U"xing2"}, {U"音乐", U"yin1 yue4"},
      {U"好了长", U"hao3 liao3 zhang3"},  // no polyphone rule, as per character
      {U"a银行b", U"a yin2 hang2 b"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(in_pieces(WordsInPieces::by_characters(kTables, &u), c.text, 1), c.answer);
  }
  const UserWords none;
  for (const std::u32string_view text : {U"银行音乐了", U"长a1，好"}) {
    EXPECT_EQ(in_pieces(WordsInPieces::by_characters(kTables, &none), text, 2),
              ftfindpy(kTables, text, tones()));
  }
}

// A long text in pieces, with user words longer than any of the table's lying across the cuts:
// the answer is the whole text's, for every block size and every piece length that leaves room for
// two cuts in four pieces (shorter pieces are cut anyway, to bound memory).
TEST(UserWordsConversion, InPiecesAcrossCuts) {
  const UserWords u = user_words("好银行音乐你 hao1 yin2 xing2 yin1 le4 ni2\n行 heng2\n乙丙 yi3 bing1\n");
  std::u32string text;
  for (int i = 0; i < 40; ++i) text += i % 3 == 0 ? U"甲乙丙行好银行音乐你行" : U"好银行音乐你甲乙丙，";
  const std::u32string whole = ftfindpy_words(kTables, kWords, text, tones(), &kModel, &u);
  ASSERT_NE(whole.find(U"hao1 yin2 xing2 yin1 le4 ni2"), std::u32string::npos);
  for (const std::size_t piece_length : {3u, 7u, 16u, 64u}) {
    for (const std::size_t block : {1u, 2u, 5u}) {
      SCOPED_TRACE(std::to_string(piece_length) + " " + std::to_string(block));
      EXPECT_EQ(in_pieces(WordsInPieces(kTables, kWords, &kModel, piece_length, &u), text, block), whole);
    }
  }
}

}  // namespace
}  // namespace velquor
