// SPDX-License-Identifier: MIT
#include "lookup/pinyin_match.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>

#include "dict/readin.h"
#include "dict/utf8_text.h"
#include "tests/support/match_reference.h"

#ifndef VELQUOR_DATA_FILE
#error "VELQUOR_DATA_FILE must name the shipped data file"
#endif

namespace velquor {
namespace {

// A character once per reading, as the shipped table lists them: 重 and 长 twice.
constexpr std::u32string_view kTable =
    U"北bei3京jing1重zhong4重chong2庆qing4中zhong1华hua2山shan1西xi1安an1先xian1我wo3在zai4"
    U"女nv3略lve4学xue2长chang2长zhang3吗ma5今jin1饿e4个ge4";

const Tables& fixture_tables() {
  // Built on the first call and kept for all tests. Its second table is empty.
  static const Tables t = make_tables(std::u32string(kTable), U"");
  return t;
}

const ReadingIndex& fixture_index() {
  // A function-local static, like the tables it is built from, which are created first and so
  // outlive it.
  static const ReadingIndex index(fixture_tables());
  return index;
}

struct MatchCase {
  const char* name;
  std::u32string_view text;
  std::u32string_view query;
  bool matches;
};

// The rows show the rules. A character matches its whole syllable, its first letter, or zh, ch or
// sh; only the query's last part may be any leading part (bjin matches 北京, bej does not). Blanks
// and apostrophes end a part. Tones, as digits or marks, must agree with one of the character's
// readings. The characters matched must be consecutive.
const MatchCase kCases[] = {
    // Whole syllables, first letters, or any mix.
    {"first letters", U"北京", U"bj", true},
    {"whole syllables", U"北京", U"beijing", true},
    {"a blank between", U"北京", U"bei j", true},
    {"first letter then a whole syllable", U"北京", U"bjing", true},
    {"whole syllable then a first letter", U"北京", U"beij", true},
    {"the last character by a leading part", U"北京", U"bjin", true},
    {"the last character by a longer leading part", U"北京", U"beijin", true},
    {"a leading part longer than a letter only at the end", U"北京", U"bej", false},
    {"a blank ends a part", U"北京", U"bjin g", false},
    {"an apostrophe ends a part", U"西安", U"xi'an", true},
    {"an apostrophe keeps a one-character reading out", U"先", U"xi'an", false},
    {"letters cut either way", U"先", U"xian", true},
    {"letters cut either way, two characters", U"西安", U"xian", true},
    {"no match", U"北京", U"sh", false},
    {"a letter inside a syllable is no first letter", U"北京", U"ej", false},
    // Every reading of a polyphone.
    {"polyphone by one reading", U"重庆", U"cq", true},
    {"polyphone by the other reading", U"重庆", U"zq", true},
    {"zh as two letters", U"重庆", U"zhq", true},
    {"ch as two letters", U"重庆", U"chqing", true},
    {"whole syllables of either reading", U"重庆", U"zhongqing", true},
    {"both readings of 长", U"长", U"zhang", true},
    {"a tone of neither reading", U"长", U"chang3", false},
    {"a first letter matches zh", U"中山", U"zs", true},
    {"zh and sh whole", U"中山", U"zhsh", true},
    // Tones.
    {"tone digits that agree", U"北京", U"bei3jing1", true},
    {"a tone digit that disagrees", U"北京", U"bei3jing4", false},
    {"a tone and a first letter", U"北京", U"bei3j", true},
    {"tone marks", U"北京", U"běijīng", true},
    {"a tone mark that disagrees", U"北京", U"běijìng", false},
    {"a tone makes a syllable whole: jin1 is not jing1", U"北京", U"bjin1", false},
    {"the neutral tone as 5", U"吗", U"ma5", true},
    // Case, full width, ü.
    {"capitals", U"北京", U"BJ", true},
    {"a capitalised syllable", U"北京", U"Bei Jing", true},
    {"full-width letters", U"北京", U"ｂｊ", true},
    {"ü as v", U"女", U"nv", true},
    {"ü", U"女", U"nü3", true},
    {"lue for lüe", U"略", U"lue", true},
    {"lüe", U"略", U"lüe4", true},
    {"xue as the table writes it", U"学", U"xue", true},
    {"v after x is written u", U"学", U"xve", true},
    {"ü after x", U"学", U"xüe2", true},
    // A run of consecutive characters anywhere in the text.
    {"inside a longer text", U"我在北京", U"bj", true},
    {"at the very end", U"我在北", U"zb", true},
    {"not consecutive", U"北在京", U"bj", false},
    {"a blank between the characters", U"北 京", U"bj", false},
    {"a Latin letter between the characters", U"北x京", U"bj", false},
    {"a restart inside a partial match", U"北北京", U"bj", true},
    {"an empty text", U"", U"bj", false},
    {"a text without Chinese", U"beijing", U"bj", false},
};

TEST(PinyinMatch, Cases) {
  for (const MatchCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::optional<PinyinQuery> q = PinyinQuery::compile(fixture_index(), c.query);
    ASSERT_TRUE(q.has_value());
    // matches and find from the start must agree on whether a match exists.
    EXPECT_EQ(q->matches(c.text), c.matches);
    // find agrees with matches.
    EXPECT_EQ(q->find(c.text).has_value(), c.matches);
  }
}

TEST(PinyinMatch, QueriesThatCannotBeRead) {
  const std::u32string too_long(PinyinQuery::kMaxLetters + 1, U'b');
  // Rejected: an empty query or one of only separators, Chinese or !, a tone after a lone first
  // letter (b3j), two tones (ni33, nǐ3), vvv, digits that are not tones, and a diaeresis after b.
  const std::u32string_view kQueries[] = {
      U"", U"  '", U"北京", U"bj!", U"b3j", U"ni33", U"nǐ3", U"vvv", U"bj2024", U"b\u0308", too_long,
  };
  for (const std::u32string_view q : kQueries) {
    SCOPED_TRACE(std::string(q.begin(), q.end()).size());
    EXPECT_FALSE(PinyinQuery::compile(fixture_index(), q).has_value());
  }
  // The longest query is read.
  EXPECT_TRUE(
      PinyinQuery::compile(fixture_index(), std::u32string(PinyinQuery::kMaxLetters, U'b')).has_value());
}

struct FindCase {
  const char* name;
  std::u32string_view text;
  std::u32string_view query;
  std::size_t from;
  // The span is [begin, end) in code points of the text, or nullopt when no match starts at or
  // after from.
  std::optional<std::pair<std::size_t, std::size_t>> span;
};

// Among matches at one start, find takes the longest: zh on 中华 gives [0,2). An earlier start beats
// a longer match, so 中中华 gives [0,1). A match that starts before from is skipped, as the row
// starting from 3 shows.
const FindCase kFinds[] = {
    {"the first match", U"我在北京北京", U"bj", 0, std::pair<std::size_t, std::size_t>{2, 4}},
    {"the next one, from after the first", U"我在北京北京", U"bj", 4,
     std::pair<std::size_t, std::size_t>{4, 6}},
    {"from inside a match", U"我在北京北京", U"bj", 3, std::pair<std::size_t, std::size_t>{4, 6}},
    {"none after the last", U"我在北京北京", U"bj", 5, std::nullopt},
    {"of two matches at one start, the longer", U"中华", U"zh", 0, std::pair<std::size_t, std::size_t>{0, 2}},
    {"the first start wins over a longer later match", U"中中华", U"zh", 0,
     std::pair<std::size_t, std::size_t>{0, 1}},
};

TEST(PinyinMatch, FindsTheFirstLongestMatch) {
  for (const FindCase& c : kFinds) {
    SCOPED_TRACE(c.name);
    const std::optional<PinyinQuery> q = PinyinQuery::compile(fixture_index(), c.query);
    ASSERT_TRUE(q.has_value());
    const auto found = q->find(c.text, c.from);
    ASSERT_EQ(found.has_value(), c.span.has_value());
    if (found) {
      EXPECT_EQ(std::make_pair(found->begin, found->end), *c.span);
    }
  }
}

// Queries and texts drawn with a fixed seed, from the letters of the fixture's syllables and
// the signs a query may hold, against the plain reference: every cut, spelled out.
TEST(PinyinMatch, AgreesWithThePlainReference) {
  // Query signs mix syllable letters, capitals, a blank, an apostrophe, tone digits, a tone mark
  // and ü. Text signs add a Latin x and a blank, which break runs of characters.
  const std::u32string_view query_signs = U"bjzhqcsxiangeuvlmoBJ '12345ǐü";
  const std::u32string_view text_signs = U"北京重庆中华山西安先女略学长吗今饿个x ";
  // The fixed seed makes every run draw the same cases, so any failure repeats.
  std::mt19937 random(20261213);
  auto draw = [&](std::u32string_view signs, std::size_t longest) {
    // Draws a length from 0 to longest, then fills each place with a sign chosen uniformly.
    std::u32string out(std::uniform_int_distribution<std::size_t>(0, longest)(random), U' ');
    for (char32_t& c : out)
      c = signs[std::uniform_int_distribution<std::size_t>(0, signs.size() - 1)(random)];
    return out;
  };
  // Tries 3000 queries of up to 9 signs, each against 8 texts of up to 7 signs.
  for (int i = 0; i < 3000; ++i) {
    const std::u32string query = draw(query_signs, 9);
    const reference::PinyinMatch plain(kTable, query);
    const std::optional<PinyinQuery> fast = PinyinQuery::compile(fixture_index(), query);
    SCOPED_TRACE(text_to_utf8(query));
    // Whenever the reference rejects a query, compile must reject it too. The converse need not
    // hold; that case is handled below.
    if (!plain.well_formed()) {
      EXPECT_FALSE(fast.has_value());
      continue;
    }
    for (int k = 0; k < 8; ++k) {
      const std::u32string text = draw(text_signs, 7);
      SCOPED_TRACE(text_to_utf8(text));
      if (!fast) {
        // A query no cut of which makes syllables matches nothing.
        EXPECT_FALSE(plain.matches(text));
        continue;
      }
      EXPECT_EQ(fast->matches(text), plain.matches(text));
      // from goes up to text.size() inclusive, so find is also tried at the very end.
      for (std::size_t from = 0; from <= text.size(); ++from) {
        const auto got = fast->find(text, from);
        const auto want = plain.find(text, from);
        ASSERT_EQ(got.has_value(), want.has_value());
        if (got) {
          EXPECT_EQ(std::make_pair(got->begin, got->end), *want);
        }
      }
    }
  }
}

TEST(ReadingIndex, EveryReadingOfACharacterOnce) {
  // A reading listed twice counts once; a run that is no syllable is no reading.
  const Tables t = make_tables(U"长chang2长zhang3长chang2乐le4乐yue4怪xx[1", U"");
  const ReadingIndex index(t);
  // Each distinct syllable is held once, without tone, in alphabetical order rather than table
  // order. Readings refer to syllables by their index here.
  EXPECT_EQ(index.syllables(), (std::vector<std::string>{"chang", "le", "yue", "zhang"}));
  // Once the duplicate is dropped, 长 keeps two readings: chang with tone 2, then zhang.
  ASSERT_EQ(index.readings(U'长').size(), 2u);
  EXPECT_EQ(index.syllables()[index.readings(U'长')[0].syllable], "chang");
  EXPECT_EQ(index.readings(U'长')[0].tone, 2);
  EXPECT_EQ(index.syllables()[index.readings(U'长')[1].syllable], "zhang");
  EXPECT_EQ(index.readings(U'乐').size(), 2u);
  // A character without a valid reading, one missing from the table and U+10FFFF all give an empty
  // list.
  EXPECT_TRUE(index.readings(U'怪').empty());
  EXPECT_TRUE(index.readings(U'x').empty());
  EXPECT_TRUE(index.readings(U'\U0010FFFF').empty());
}

// The shipped table: the polyphones a user types by either reading.
TEST(PinyinMatch, ShippedTable) {
  // Reads the file named by VELQUOR_DATA_FILE, which the #error above makes a build requirement.
  const Tables t = readin(VELQUOR_DATA_FILE);
  const ReadingIndex index(t);
  // These rows rest on the shipped file's readings of 重, 银, 行, 单, 西 and 安.
  const MatchCase kShipped[] = {
      {"北京 by first letters", U"北京市", U"bj", true},
      {"重庆 as zq", U"重庆", U"zq", true},
      {"重庆 as cq", U"重庆", U"cq", true},
      {"银行 as yh", U"银行", U"yh", true},
      {"银行 as yx", U"银行", U"yinxing", true},
      {"银行 with the wrong tone", U"银行", U"yin2xing1", false},
      {"单 as shan, the surname", U"单田芳", U"stf", true},
      {"西安 as xi'an", U"西安", U"xi'an", true},
  };
  for (const MatchCase& c : kShipped) {
    SCOPED_TRACE(c.name);
    const std::optional<PinyinQuery> q = PinyinQuery::compile(index, c.query);
    ASSERT_TRUE(q.has_value());
    EXPECT_EQ(q->matches(c.text), c.matches);
  }
}

}  // namespace
}  // namespace velquor
