// SPDX-License-Identifier: MIT
#include "lookup/polyphones.h"

#include <gtest/gtest.h>

#include "dict/readin.h"
#include "dict/words.h"
#include "lookup/polyphone_rules.h"

namespace velquor {
namespace {

// A character alone between its neighbours; text_before and text_after are the whole text around
// it, piece_before and piece_after the pieces of the split next to it.
TEST(Polyphones, ReadingsFromNeighbours) {
  // Each case gives the wider text and the adjacent piece separately, and the rules use both. For
  // 了 after 不: at the end of the text it reads liao3, before a second 了 it also reads liao3, but
  // with 你 following it reads le5. For 应: before the piece 其, with 邀 further on, it reads ying1,
  // while right before 邀 it reads ying4.
  const struct {
    const char* name;
    std::u32string_view text_before, piece_before;
    char32_t ch;
    std::u32string_view piece_after, text_after;
    std::u32string_view reading;
  } cases[] = {
      {"了 after a verb is the particle", U"我吃", U"吃", U'了', U"饭", U"饭", U"le5"},
      {"了 at the end of the text", U"走", U"走", U'了', U"", U"", U"le5"},
      {"了 after 不 at the end of a phrase", U"走不", U"不", U'了', U"", U"", U"liao3"},
      {"了 after 得 before punctuation", U"受得", U"得", U'了', U"，", U"，", U"liao3"},
      {"了 after 不 before 了", U"走不", U"不", U'了', U"了", U"了", U"liao3"},
      {"了 after 不 inside a phrase", U"不", U"不", U'了', U"你", U"你", U"le5"},
      {"得 after a verb is the particle", U"跑", U"跑", U'得', U"快", U"快", U"de5"},
      {"得 at the start of the text", U"", U"", U'得', U"奖", U"奖", U"de2"},
      {"得 after punctuation", U"，", U"，", U'得', U"奖", U"奖", U"de2"},
      {"地 after a two-character adverbial", U"认真", U"认真", U'地', U"做", U"做", U"de5"},
      {"地 after one character", U"在", U"在", U'地', U"上", U"上", U"di4"},
      {"地 at the end of a phrase", U"认真", U"认真", U'地', U"。", U"。", U"di4"},
      {"地 after an adverbial ending in 然", U"突然", U"然", U'地', U"跑", U"跑", U"de5"},
      {"地 at the start of the text", U"", U"", U'地', U"上", U"上", U"di4"},
      {"吧 at the end of a phrase", U"好", U"好", U'吧', U"。", U"。", U"ba5"},
      {"吧 at the end of the text", U"走", U"走", U'吧', U"", U"", U"ba5"},
      {"吧 before another particle", U"好", U"好", U'吧', U"啊", U"啊", U"ba5"},
      {"吧 inside a phrase is a bar", U"书", U"书", U'吧', U"里", U"里", U"ba1"},
      {"罷 inside a phrase is to stop", U"", U"", U'罷', U"了", U"了他", U"ba5"},
      {"罢 before a verb", U"", U"", U'罢', U"免", U"免", U"ba4"},
      {"为 before a person is for", U"", U"", U'为', U"我们", U"我们", U"wei4"},
      {"为 elsewhere is the copula", U"面积", U"面积", U'为', U"十", U"十", U"wei2"},
      {"traditional 為 follows the same rule", U"", U"", U'為', U"我們", U"我們", U"wei4"},
      {"还 before what is returned", U"", U"", U'还', U"钱", U"钱", U"huan2"},
      {"還 alone is still", U"我", U"我", U'還', U"要", U"要", U"hai2"},
      {"长 alone is long", U"很", U"很", U'长', U"", U"", U"chang2"},
      {"长 before what grows", U"", U"", U'长', U"出", U"出", U"zhang3"},
      {"重 before doing again", U"", U"", U'重', U"写", U"写", U"chong2"},
      {"重 alone is heavy", U"很", U"很", U'重', U"", U"", U"zhong4"},
      {"数 in 数一数, first", U"", U"", U'数', U"一", U"一数", U"shu3"},
      {"数 in 数一数, second", U"数一", U"一", U'数', U"", U"", U"shu3"},
      {"数 before a number word", U"", U"", U'数', U"百", U"百", U"shu4"},
      {"种 before what is planted", U"", U"", U'种', U"树", U"树", U"zhong4"},
      {"应 before an invitation", U"", U"", U'应', U"其", U"其邀", U"ying1"},
      {"应 right before 邀", U"", U"", U'应', U"邀", U"邀", U"ying4"},
      {"着 alone", U"看", U"看", U'着', U"", U"", U"zhe5"},
      {"卷 after a number is a volume", U"共十", U"十", U'卷', U"。", U"。", U"juan4"},
      {"卷 elsewhere is left to the table", U"", U"", U'卷', U"起", U"起", U""},
      {"率 alone leads", U"", U"", U'率', U"军", U"军", U"shuai4"},
      {"尽 alone", U"", U"", U'尽', U"其", U"其", U"jin4"},
      {"什 alone", U"", U"", U'什', U"叶", U"叶", U"shi2"},
      {"削 alone has its colloquial reading", U"", U"", U'削', U"苹", U"苹果", U"xiao1"},
      {"剝 alone, traditional", U"", U"", U'剝', U"皮", U"皮", U"bao1"},
      {"还 at the end of a phrase is to return", U"有借有", U"有", U'还', U"。", U"。", U"huan2"},
      {"都 at the end of the text is a capital", U"迁", U"迁", U'都', U"", U"", U"du1"},
      {"相 at the end of a phrase", U"真", U"真", U'相', U"，", U"，", U"xiang4"},
      {"将 at the end of a phrase is a general", U"蜀", U"蜀", U'将', U"。", U"。", U"jiang4"},
      {"將 before a verb", U"", U"", U'將', U"要", U"要", U"jiang1"},
      {"应 at the end of a phrase", U"响", U"响", U'应', U"", U"", U"ying4"},
      {"著 alone", U"看", U"看", U'著', U"", U"", U"zhe5"},
      {"no rule for other characters", U"", U"", U'你', U"", U"", U""},
  };
  // Each context must give exactly the expected reading; an empty one leaves the character to the
  // table, as for 卷 before 起 and for 你.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(polyphone_reading(c.text_before, c.piece_before, c.ch, c.piece_after, c.text_after), c.reading);
  }
}

// 〇 is an ideograph like any other: the verb 得 after it is the particle, as after 他.
TEST(Polyphones, IdeographicZeroIsAnIdeograph) {
  // 〇 (U+3007) lies in the CJK Symbols and Punctuation block, not among the unified ideographs,
  // yet it must count as an ideograph, so 得 after it reads as it does after 他.
  EXPECT_EQ(polyphone_reading(U"二〇", U"〇", U'得', U"奖", U"奖"),
            polyphone_reading(U"他", U"他", U'得', U"奖", U"奖"));
  EXPECT_EQ(polyphone_reading(U"", U"", U'还', U"〇", U"〇"), U"hai2");  // 〇 follows: not a phrase end
}

// has_polyphone_rules lets the conversion skip polyphone_reading: where it says no, no context
// may give a reading.
TEST(Polyphones, NoReadingWhereNoRulesAre) {
  for (const char32_t ch : {U'了', U'得', U'地', U'还', U'行'})
    EXPECT_TRUE(has_polyphone_rules(ch)) << static_cast<std::uint32_t>(ch);
  EXPECT_FALSE(has_polyphone_rules(U'你'));
  // The contexts reach different kinds of rule: the start and end of the text, after 不, between
  // words, and before punctuation.
  const struct {
    std::u32string_view text_before, piece_before, piece_after, text_after;
  } contexts[] = {{U"", U"", U"", U""},
                  {U"不", U"不", U"", U""},
                  {U"我们", U"我们", U"走", U"走"},
                  {U"银", U"银", U"，", U"，"}};
  // Scans every code point below 0x30000; ASSERT stops at the first one that is given a reading
  // and prints it in hex.
  for (char32_t ch = 0; ch < 0x30000; ++ch) {
    if (has_polyphone_rules(ch)) continue;
    for (const auto& c : contexts) {
      ASSERT_EQ(polyphone_reading(c.text_before, c.piece_before, ch, c.piece_after, c.text_after), U"")
          << std::hex << static_cast<std::uint32_t>(ch);
    }
  }
}

// In the rule text, set names a group of neighbours that lines below it may use as @name. The end,
// next and previous lines give a reading when the text ends or meets punctuation, or when the next
// or previous character is listed. The alone line gives the reading when no context line holds.
// Characters on one line, like 甲乙, share that line.
TEST(PolyphoneRules, ContextLinesInOrderThenAlone) {
  const PolyphoneRules rules = PolyphoneRules::parse("rules.txt",
                                                     U"# comment\n"
                                                     U"set\tnum\t一二\n"
                                                     U"end\t甲乙\tjia1\n"
                                                     U"next\t甲乙\tjia2\t丙\n"
                                                     U"previous\t甲乙\tjia3\t@num\n"
                                                     U"next\t甲乙\tjia4\t一\n"
                                                     U"alone\t甲\tjia5\n"
                                                     U"next\t丁\tding1\t丙\n");
  const struct {
    const char* name;
    char32_t before, ch, after;
    std::u32string_view reading;
  } cases[] = {
      {"end of the text", U'你', U'甲', 0, U"jia1"},
      {"before punctuation", U'你', U'甲', U'，', U"jia1"},
      {"next character listed", U'你', U'甲', U'丙', U"jia2"},
      {"previous from a set", U'二', U'甲', U'你', U"jia3"},
      {"the earlier line wins", U'一', U'甲', U'一', U"jia3"},
      {"a later line", U'你', U'甲', U'一', U"jia4"},
      {"no context: alone", U'你', U'甲', U'你', U"jia5"},
      {"start of text is no neighbour", 0, U'甲', U'你', U"jia5"},
      {"a second form shares the context lines", U'你', U'乙', U'丙', U"jia2"},
      {"a form without an alone line", U'你', U'乙', U'你', U""},
      {"only context lines, none holds", U'你', U'丁', U'你', U""},
      {"no line for the character", U'你', U'你', U'丙', U""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(rules.reading(c.before, c.ch, c.after), c.reading);
  }
  // covers is true for a character that has only context lines, like 丁, and false for one that has
  // no lines at all.
  EXPECT_TRUE(rules.covers(U'丁'));
  EXPECT_FALSE(rules.covers(U'你'));
}

// Each fault is reported with the number of its line, comment lines included, and the reason must
// start with the expected text; a set must be defined above its first use and only once.
TEST(PolyphoneRules, NamesTheLineOfAFault) {
  const struct {
    const char* name;
    std::u32string text;
    std::string reason;
  } cases[] = {
      {"unknown kind", U"#\nbefore\t甲\tjia1\n", "line 2: unknown kind of line 'before'"},
      {"alone with a neighbour", U"alone\t甲\tjia1\t丙\n", "line 1: alone takes 2 fields"},
      {"next without neighbours", U"next\t甲\tjia1\n", "line 1: next takes 3 fields"},
      {"empty neighbours", U"previous\t甲\tjia1\t\n", "line 1: no neighbouring characters"},
      {"no characters", U"alone\t\tjia1\n", "line 1: no characters to read"},
      {"not an ideograph", U"alone\ta\tjia1\n", "line 1: the characters to read must be ideographs"},
      {"no tone", U"alone\t甲\tjia\n", "line 1: the reading 'jia' is not one syllable"},
      {"two syllables", U"alone\t甲\tjia1jia2\n", "line 1: the reading 'jia1jia2' is not one syllable"},
      {"second alone", U"alone\t甲\tjia1\nalone\t乙甲\tjia2\n", "line 2: a second alone line"},
      {"unknown set", U"next\t甲\tjia1\t@num\n", "line 1: no set @num is defined above"},
      {"set used before it is defined", U"next\t甲\tjia1\t@num\nset\tnum\t一\n", "line 1: no set @num"},
      {"set defined twice", U"set\tnum\t一\nset\tnum\t二\n", "line 2: the set @num is defined twice"},
      {"set without members", U"set\tnum\n", "line 1: a set line is"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      PolyphoneRules::parse("rules.txt", c.text);
      ADD_FAILURE() << "accepted";
    } catch (const DataFileError& e) {
      EXPECT_EQ(e.path(), "rules.txt");
      EXPECT_EQ(e.reason().substr(0, c.reason.size()), c.reason);
    }
  }
}

// One source of truth: the words table reads each character alone as the rules' alone line does.
TEST(PolyphoneRules, WordsTableReadsEachCharacterAloneAsTheRules) {
  // For each character with an alone reading in the built-in rules, the words table must hold a
  // one-syllable word for that character alone, read the same way.
  const WordTable w = load_words(VELQUOR_WORDS_FILE);
  const auto alone = PolyphoneRules::built_in().alone_readings();
  ASSERT_FALSE(alone.empty());
  for (const auto& [ch, reading] : alone) {
    SCOPED_TRACE(static_cast<std::uint32_t>(ch));
    // first(ch) must give a node for the character, and that node must carry a word whose first
    // syllable is the alone reading.
    const std::uint32_t node = w.first(ch);
    ASSERT_NE(node, WordTable::kNoNode);
    ASSERT_NE(w.word_at(node), WordTable::kNoWord);
    EXPECT_EQ(w.syllable(w.word_at(node), 0), reading);
    EXPECT_EQ(w.syllable_count(w.word_at(node)), 1u);
  }
}

}  // namespace
}  // namespace velquor
