// SPDX-License-Identifier: MIT
// A long text answered piece by piece gives, byte for byte, the answer of the whole text: the
// conversion and the stroke count carry their state across the cuts, and word-aware conversion
// cuts only where no word can run across.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "dict/readin.h"
#include "dict/words_writer.h"
#include "lookup/every_reading_joiner.h"
#include "lookup/ftfindpy_words.h"
#include "lookup/graphemes.h"
#include "lookup/lookup.h"
#include "lookup/plain_writer.h"
#include "lookup/polyphone_model.h"
#include "lookup/read_piece.h"
#include "lookup/reading_styler.h"
#include "tests/support/map_readings.h"
#include "tests/support/model_file.h"

namespace velquor {
namespace {

// 西 xi1 and 安 an1 meet with an apostrophe when run together; 空 has an empty run; 了 is read by
// its neighbours when alone; 甲乙 and 乙丙 overlap, so no cut may fall inside 甲乙丙.
const Tables kTables = make_tables(U"你ni3好hao3西xi1安an1银yin2行xing2甲jia3乙yi3丙bing3空了liao3欧ou1",
                                   U"你7好6西6安6银11行6甲5乙1丙5空");

WordTable fixture_words() {
  const std::vector<WordEntry> words = {
      {U"银行", "yin2hang2", 5000}, {U"西安", "xi1an1", 4000},
      {U"甲乙", "jia3yi1", 3000},   {U"乙丙", "yi4bing3", 2000},
      {U"甲", "jia3", 3000},        {U"丙", "bing3", 3000},
      {U"行", "xing2", 6000},       {U"银行业务", "yin2hang2ye4wu4", 9000},
  };
  return parse_words("fixture", write_words_table(words, 10000));
}

const WordTable kWords = fixture_words();

// Rules that read as far as the model looks: two characters either way, the whole piece before
// and after, and the word a character is in; each fires in one of the texts below, across a cut
// when the pieces are short.
const PolyphoneModel kModel =
    parse_polyphone_model("fixture", testing::make_model_file("丙\taround\t好你\tbing4\t2\t0\n"
                                                              "乙\tword\t甲乙\tyi2\t2\t0\n"
                                                              "你\tc+2\t银\tni4\t2\t0\n"
                                                              "好\tc-2\t西\thao4\t2\t0\n"
                                                              "甲\tword-after\t银行\tjia4\t2\t0\n"
                                                              "行\tword-before\t西安\theng2\t2\t0\n"));

// Texts whose pieces meet in every way: a word across a cut, syllables that take an apostrophe
// across a cut, an empty run, a combining mark and a skin tone after a cut, a character outside
// the BMP, the polyphones 了, 得 and 地 after a word and after a character, missing characters at
// the end.
const std::u32string kTexts[] = {
    U"西安银行甲乙丙你好",
    U"银行了好了，西安安欧空安。",
    U"a\u0301西\u0301安\U0001F44D\U0001F3FD银行业务甲乙丙\U00020000x",
    U"空空西空安了",
    U"你好xy",
    U"你得好得银行地走行地走不了",
    // For the model: 好 two after 西, 你 two before 银, 行 after the word 西安, 甲 before the word
    // 银行 (and 甲 after a long word), 乙 inside 甲乙, 丙 between 好 and 你; 好 two after 西 when
    // the piece in front of 好 is one character.
    U"西安好你好银行西安行甲银行银行业务甲银行好丙你甲乙",
    U"空西安行空你好银行空西空好空空",
    // Latin words and numbers, whole in word-aware conversion, cut nowhere inside; short, for a
    // stretch of four pieces with no cut is cut anyway (see LongLatinRunsInPieces).
    U"ab银行c'd 3.1甲乙ＰＱ了x.y'z1.",
};

const ConvertSettings kConversions[] = {
    {},                        // separated by a blank, no tones
    {false, U" ", false},      // run together
    {false, U" ", true},       // run together with tone digits
    {true, U"", false, true},  // empty separator, tone marks
    {true, U", ", true},       // a separator of two characters
};

// Where the user-perceived characters of text start, after the first.
std::vector<std::size_t> cluster_starts(std::u32string_view text) {
  std::vector<std::size_t> starts;
  for (std::size_t at = 0; at < text.size();) {
    at = cluster_end(text, at);
    if (at < text.size()) starts.push_back(at);
  }
  return starts;
}

TEST(Pieces, ConversionCutBetweenAnyTwoCharacters) {
  for (const std::u32string& text : kTexts) {
    for (const ConvertSettings& s : kConversions) {
      const std::u32string whole = ftfindpy(kTables, text, s);
      for (const std::size_t cut : cluster_starts(text)) {
        SCOPED_TRACE(std::to_string(cut));
        JoinState state;
        std::u32string pieces = ftfindpy(kTables, std::u32string_view(text).substr(0, cut), s, state);
        pieces += ftfindpy(kTables, std::u32string_view(text).substr(cut), s, state);
        EXPECT_EQ(pieces, whole);
      }
    }
  }
}

TEST(Pieces, StrokeCountCutBetweenAnyTwoCharacters) {
  const CountSettings settings[] = {{}, {false, U","}, {true, U"; "}, {false, U""}};
  for (const std::u32string& text : kTexts) {
    for (const CountSettings& s : settings) {
      const std::u32string whole = ftbh(kTables, text, s);
      std::vector<std::size_t> cuts = cluster_starts(text);
      cuts.push_back(text.size());
      // Every character in a piece of its own, and every cut into two pieces.
      StrokeCount one_by_one(kTables, s);
      std::u32string each;
      for (std::size_t from = 0; const std::size_t to : cuts) {
        each += one_by_one.add(std::u32string_view(text).substr(from, to - from));
        from = to;
      }
      EXPECT_EQ(each + one_by_one.answer(), whole);
      for (const std::size_t cut : cuts) {
        SCOPED_TRACE(std::to_string(cut));
        StrokeCount two(kTables, s);
        std::u32string pieces = two.add(std::u32string_view(text).substr(0, cut));
        pieces += two.add(std::u32string_view(text).substr(cut));
        EXPECT_EQ(pieces + two.answer(), whole);
        const double total = stroke_total(kTables, std::u32string_view(text).substr(cut),
                                          stroke_total(kTables, std::u32string_view(text).substr(0, cut)));
        EXPECT_EQ(total, stroke_total(kTables, text));
      }
    }
  }
}

TEST(Pieces, WordsInPiecesGivesTheWholeTextsAnswer) {
  // The text comes in blocks of a few code points, cut anywhere, even inside a user-perceived
  // character; pieces of a few characters make the cuts fall between nearly every two.
  for (const std::u32string& text : kTexts) {
    for (const ConvertSettings& s : kConversions) {
      for (const PolyphoneModel* model : {static_cast<const PolyphoneModel*>(nullptr), &kModel}) {
        const std::u32string whole = ftfindpy_words(kTables, kWords, text, s, model);
        for (const std::size_t piece_length : {2u, 3u, 5u, 64u}) {
          for (const std::size_t block : {1u, 2u, 3u, 7u}) {
            SCOPED_TRACE(std::to_string(piece_length) + " code points a piece, blocks of " +
                         std::to_string(block) + (model ? ", with the model" : ""));
            WordsInPieces converter(kTables, kWords, s, model, piece_length);
            std::u32string answer;
            for (std::size_t at = 0; at < text.size(); at += block) {
              answer += converter.add(std::u32string_view(text).substr(at, block));
            }
            answer += converter.finish();
            EXPECT_EQ(answer, whole);
            // finish() makes ready for the next text.
            std::u32string again = converter.add(text);
            again += converter.finish();
            EXPECT_EQ(again, whole);
          }
        }
      }
    }
  }
}

// Lines given at once are each read as a text of their own: no word, Latin run or apostrophe joins
// two lines, and the rules and the model see nothing across a line feed. Each set of lines below
// would read otherwise as one line: a word (银行, 甲乙), a run (ab cd, 12 3.4), an apostrophe
// (西 安), and the model's rules for 好 two after 西, 丙 between 好 and 你, 行 after the word 西安
// and 甲 before the word 银行.
TEST(Pieces, LinesAtOnceAreEachReadAlone) {
  const std::u32string_view across[] = {U"银\n行",     U"甲\n乙",   U"ab\ncd",   U"西\n安", U"西\n安好",
                                        U"好\n丙\n你", U"西安\n行", U"甲\n银行", U"12\n3.4"};
  std::vector<std::u32string> batches(std::begin(across), std::end(across));
  std::u32string all;
  for (const std::u32string& text : kTexts) all += text + U"\n";
  batches.push_back(all);
  // An empty line, a combining mark that begins a line, a sign no word holds at either side of a
  // line feed, 你 at the end of a line with 银 two after it (the model's rule for 你 looks two
  // characters ahead), and a last line with no line feed.
  batches.push_back(U"\n\u0301好\n银0\n0行\n你\n银\n\n安");
  // A line that ends with a carriage return, which the line feed after it would join.
  batches.push_back(U"银\r\n行\n西\r\r\n安\n");
  // A table whose word holds a line feed: still no word across two lines.
  const WordTable with_line_feed = parse_words(
      "fixture", write_words_table({{U"银\n行", "yin2hang2", 10}, {U"银", "yin2", 10000}}, 10000));
  for (const WordTable* words : {&kWords, &with_line_feed}) {
    for (const ConvertSettings& s : kConversions) {
      for (const PolyphoneModel* model : {static_cast<const PolyphoneModel*>(nullptr), &kModel}) {
        for (const std::u32string& batch : batches) {
          SCOPED_TRACE(std::string(model ? "with the model" : "without the model"));
          std::u32string each;  // every line through add and finish, in turn
          WordsInPieces one_by_one(kTables, *words, s, model);
          for (std::size_t start = 0; start < batch.size();) {
            const std::size_t end = std::min(batch.find(U'\n', start), batch.size());
            each += one_by_one.add(std::u32string_view(batch).substr(start, end - start));
            each += one_by_one.finish() + U"\n";
            start = end + 1;
          }
          WordsInPieces at_once(kTables, *words, s, model);
          EXPECT_EQ(at_once.lines(batch), each);
          EXPECT_EQ(at_once.lines(batch), each);  // and again, in the room of the first answer
        }
      }
    }
  }
  // The sets above mean something only if each reads otherwise as one line: separated, or run
  // together for the apostrophe.
  for (std::size_t k = 0; k < std::size(across); ++k) {
    SCOPED_TRACE("lines " + std::to_string(k));
    std::u32string one_line(across[k]);
    std::erase(one_line, U'\n');
    bool differs = false;
    for (const ConvertSettings& s : {ConvertSettings{true, U" ", true}, ConvertSettings{false, U" ", true}}) {
      WordsInPieces converter(kTables, kWords, s, &kModel);
      std::u32string answer(converter.lines(across[k]));
      std::replace(answer.begin(), answer.end(), U'\n', U' ');
      differs = differs || answer != ftfindpy_words(kTables, kWords, one_line, s, &kModel) + U" ";
    }
    EXPECT_TRUE(differs);
  }
}

// Keeps every piece it is given, and marks where each text ends.
class KeptPieces : public PieceSink {
 public:
  void put(std::span<const ReadPiece> pieces) override {
    kept.insert(kept.end(), pieces.begin(), pieces.end());
  }
  void end_text() override { ends.push_back(kept.size()); }
  std::vector<ReadPiece> kept;
  std::vector<std::size_t> ends;
};

// The answer as pieces, styled and written plainly, is the string functions' answer byte for byte,
// in both rules.
TEST(Pieces, PlainWriterGivesTheStringAnswer) {
  for (const std::u32string& text : kTexts) {
    for (const ConvertSettings& s : kConversions) {
      std::u32string written;
      PlainWriter plain(s, [&written](std::u32string_view part) { written += part; });
      ReadingStyler styled(s, plain);
      for (const PolyphoneModel* model : {static_cast<const PolyphoneModel*>(nullptr), &kModel}) {
        SCOPED_TRACE(model ? "words, with the model" : "words");
        written.clear();
        read_words(kTables, kWords, text, styled, model);
        EXPECT_EQ(written, ftfindpy_words(kTables, kWords, text, s, model));
      }
      SCOPED_TRACE("character by character");
      written.clear();
      PieceBuffer buffer;
      read_characters(kTables, text, styled, buffer);
      styled.end_text();
      EXPECT_EQ(written, ftfindpy(kTables, text, s));
    }
  }
}

// Every reading of some of the table's characters, most used first: 行 with readings its first
// entry lacks, 西 and 安 whose others take the apostrophe too, 欧 whose reading in context it lacks
// (it comes first all the same), 空 with readings though its run is empty, 乙 whose readings a
// notation without tones makes equal; 你 and the others have none.
MapReadings fixture_readings() {
  return MapReadings({
      {U'行', {U"xing2", U"hang2", U"hang4", U"heng2"}},
      {U'西', {U"xi1", U"xi3"}},
      {U'安', {U"an1", U"an4", U"e4"}},
      {U'欧', {U"ou3"}},
      {U'空', {U"kong1", U"kong4"}},
      {U'乙', {U"yi3", U"yi4", U"zhe2"}},
      {U'\U00020000', {U"he1", U"ke3"}},
  });
}

// Every reading joined as the text is read, per character, is the answer of the pieces styled with
// every reading and written plainly, whole or cut between any two characters.
TEST(Pieces, EveryReadingJoinedGivesThePiecesAnswer) {
  std::vector<ConvertSettings> settings(std::begin(kConversions), std::end(kConversions));
  settings.push_back({true, U" ", false, false, Notation::Zhuyin});
  settings.push_back({true, U" ", true, false, Notation::Letters, Umlaut::U});
  settings.push_back({false, U" ", false, false, Notation::First});
  for (const std::u32string& text : kTexts) {
    for (const ConvertSettings& s : settings) {
      MapReadings source = fixture_readings();
      std::u32string written;
      PlainWriter plain(s, [&written](std::u32string_view part) { written += part; });
      ReadingStyler styled(s, plain, StyleStage{&source});
      PieceBuffer buffer;
      read_characters(kTables, text, styled, buffer);
      styled.end_text();
      EveryReadingJoiner joiner(kTables, s, source);
      JoinState whole_state;
      EXPECT_EQ(joiner.answer(text, whole_state), written);
      for (const std::size_t cut : cluster_starts(text)) {
        SCOPED_TRACE(std::to_string(cut));
        JoinState state;
        std::u32string pieces = joiner.answer(std::u32string_view(text).substr(0, cut), state);
        pieces += joiner.answer(std::u32string_view(text).substr(cut), state);
        EXPECT_EQ(pieces, written);
      }
    }
  }
}

// Each piece is one user-perceived character, whole, read or copied, or by words a run of Latin
// letters and digits copied: the pieces put together give the text back.
TEST(Pieces, PiecesHoldTheWholeText) {
  for (const std::u32string& text : kTexts) {
    KeptPieces words, characters;
    read_words(kTables, kWords, text, words, &kModel);
    PieceBuffer buffer;
    read_characters(kTables, text, characters, buffer);
    for (const auto* kept : {&words.kept, &characters.kept}) {
      std::u32string joined;
      for (const ReadPiece& p : *kept) {
        joined += p.text;
        if (p.converted || kept == &characters.kept) {
          EXPECT_EQ(cluster_end(p.text, 0), p.text.size());
        }
        EXPECT_TRUE(p.reading.empty());  // styling is a later stage
        if (!p.converted) {
          EXPECT_TRUE(p.raw.empty());
        }
      }
      EXPECT_EQ(joined, text);
    }
  }
}

TEST(Pieces, WordsInPiecesGivesTheWholeTextsPieces) {
  for (const std::u32string& text : kTexts) {
    for (const PolyphoneModel* model : {static_cast<const PolyphoneModel*>(nullptr), &kModel}) {
      KeptPieces whole;
      read_words(kTables, kWords, text, whole, model);
      for (const std::size_t piece_length : {2u, 3u, 5u, 64u}) {
        for (const std::size_t block : {1u, 2u, 3u, 7u}) {
          SCOPED_TRACE(std::to_string(piece_length) + " code points a piece, blocks of " +
                       std::to_string(block) + (model ? ", with the model" : ""));
          WordsInPieces reader(kTables, kWords, model, piece_length);
          KeptPieces streamed;
          for (int twice = 0; twice < 2; ++twice) {  // finish() makes ready for the next text
            for (std::size_t at = 0; at < text.size(); at += block) {
              reader.add(std::u32string_view(text).substr(at, block), streamed);
            }
            reader.finish(streamed);
          }
          ASSERT_EQ(streamed.ends, (std::vector<std::size_t>{whole.kept.size(), 2 * whole.kept.size()}));
          const std::span<const ReadPiece> all(streamed.kept);
          EXPECT_TRUE(std::ranges::equal(all.first(whole.kept.size()), whole.kept));
          EXPECT_TRUE(std::ranges::equal(all.last(whole.kept.size()), whole.kept));
        }
      }
    }
  }
}

// A Latin run longer than the pieces is still one piece, as long as the stretch without a cut stays
// under four pieces.
TEST(Pieces, LongLatinRunsInPieces) {
  const std::u32string text = U"iPhone银行don't 3.14甲乙ｉＰｈｏｎｅ２０２４了3.14159银行";
  KeptPieces whole;
  read_words(kTables, kWords, text, whole);
  for (const std::size_t piece_length : {4u, 5u, 9u}) {
    for (const std::size_t block : {1u, 3u}) {
      SCOPED_TRACE(std::to_string(piece_length) + " code points a piece, blocks of " + std::to_string(block));
      WordsInPieces reader(kTables, kWords, nullptr, piece_length);
      KeptPieces streamed;
      for (std::size_t at = 0; at < text.size(); at += block) {
        reader.add(std::u32string_view(text).substr(at, block), streamed);
      }
      reader.finish(streamed);
      EXPECT_EQ(streamed.kept, whole.kept);
    }
  }
}

// The comparisons above mean something for the model only if its rules fire in the texts: each
// rule's reading is in the answer with the model and not without it.
TEST(Pieces, ModelRulesFireInTheTexts) {
  const ConvertSettings tones{true, U" ", true};
  const std::u32string text = kTexts[6];
  const std::u32string with = U" " + ftfindpy_words(kTables, kWords, text, tones, &kModel) + U" ";
  const std::u32string without = U" " + ftfindpy_words(kTables, kWords, text, tones) + U" ";
  for (const std::u32string_view reading : {U"hao4", U"ni4", U"heng2", U"jia4", U"yi2", U"bing4"}) {
    const std::u32string word = U" " + std::u32string(reading) + U" ";
    SCOPED_TRACE(std::string(reading.begin(), reading.end()));
    EXPECT_NE(with.find(word), std::u32string::npos);
    EXPECT_EQ(without.find(word), std::u32string::npos);
  }
}

TEST(Pieces, LongestWordComesFromTheTable) {
  const struct {
    const char* name;
    WordTable words;
    std::size_t longest;
  } cases[] = {
      {"no words: a character alone", WordTable(), 1},
      {"the fixture's four-character word", kWords, 4},
      {"words of one character",
       parse_words("single", write_words_table({{U"甲", "jia3", 1}, {U"乙", "yi3", 1}}, 10)), 1},
      // The longest word's path starts with neither the first nor the last character, and the
      // levels around it end with characters that no word goes on from.
      {"the longest word in the middle of its levels",
       parse_words("middle", write_words_table({{U"甲", "jia3", 1},
                                                {U"乙丙丁戊", "yi3bing3ding1wu4", 1},
                                                {U"乙丙", "yi3bing3", 1},
                                                {U"乙戊", "yi3wu4", 1},
                                                {U"丁甲", "ding1jia3", 1},
                                                {U"戊", "wu4", 1}},
                                               10)),
       4},
      {"a word longer than the words starting with other characters",
       parse_words("long", write_words_table(
                               {{U"甲乙", "jia3yi3", 1}, {U"丙丁戊己庚", "bing3ding1wu4ji3geng1", 1}}, 10)),
       5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(longest_word(c.words), c.longest);
  }
}

}  // namespace
}  // namespace velquor
