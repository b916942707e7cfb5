// SPDX-License-Identifier: MIT
// The words table's text: what a well-formed file gives, and the line and fault of a bad one.
#include "dict/words_text.h"

#include <gtest/gtest.h>

#include "dict/readin.h"

namespace velquor {
namespace {

// Tests `parse_words_text`, the parser of the words table's text. The text is one "unknown-cost"
// line followed by word lines, each of three tab-separated fields: headword, reading in tone
// digits, and a 32-bit cost. Comment and blank lines are skipped, and a last line without a
// newline is still read. Each fault throws `DataFileError` with the path and a reason that names
// the line, counting every line of the text. Headwords must rise strictly in code point order, so
// a character outside the BMP must come after 银.
TEST(WordsText, ReadsCommentsCostAndWords) {
  const WordsText t = parse_words_text("words.txt",
                                       U"# a comment\n"
                                       U"\n"
                                       U"unknown-cost\t17912\n"
                                       U"银\tyin2\t8000\n"
                                       U"银行\tyin2hang2\t0\n"
                                       U"音乐\tyin1yue4\t4294967295\n"
                                       U"\U00020000\tke3\t12\n");  // no newline at the end
  EXPECT_EQ(t.unknown_cost, 17912u);
  ASSERT_EQ(t.words.size(), 4u);
  const WordEntry expected[] = {
      {U"银", "yin2", 8000},
      {U"银行", "yin2hang2", 0},
      {U"音乐", "yin1yue4", 4294967295u},
      {U"\U00020000", "ke3", 12},
  };
  for (std::size_t k = 0; k < t.words.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(t.words[k].headword, expected[k].headword);
    EXPECT_EQ(t.words[k].reading, expected[k].reading);
    EXPECT_EQ(t.words[k].cost, expected[k].cost);
  }
}

TEST(WordsText, NamesTheLineAndFaultOfABadFile) {
  const std::u32string head = U"# words\nunknown-cost\t100\n";  // lines 1 and 2
  // Tone digits must be 1 to 5. Each syllable needs letters before its digit, so "yin22" is
  // refused. Blanks other than tabs do not separate fields.
  const struct {
    const char* name;
    std::u32string text;
    std::string reason;
  } cases[] = {
      {"no unknown-cost line", U"# nothing\n", "has no unknown-cost line"},
      {"word before unknown-cost", U"银\tyin2\t1\nunknown-cost\t1\n", "line 1: a word comes before"},
      {"second unknown-cost", head + U"unknown-cost\t5\n", "line 3: a second unknown-cost line"},
      {"unknown-cost after words", U"unknown-cost\t1\n银\tyin2\t1\nunknown-cost\t1\n", "line 3: a second"},
      {"unknown-cost without number", U"unknown-cost\n", "line 1: unknown-cost takes one number"},
      {"unknown-cost past 32 bits", U"unknown-cost\t4294967296\n", "line 1: unknown-cost takes one number"},
      {"two fields", head + U"银\tyin2\n", "line 3: a word line has three fields"},
      {"four fields", head + U"银\tyin2\t1\t1\n", "line 3: a word line has three fields"},
      {"spaces for tabs", head + U"银 yin2 1\n", "line 3: a word line has three fields"},
      {"empty headword", head + U"\tyin2\t1\n", "line 3: empty headword"},
      {"tone missing", head + U"银\tyin\t1\n", "line 3: the reading is not syllables"},
      {"tone 0", head + U"银\tyin0\t1\n", "line 3: the reading is not syllables"},
      {"tone 6", head + U"银\tyin6\t1\n", "line 3: the reading is not syllables"},
      {"tone mark", head + U"银\tyín\t1\n", "line 3: the reading is not syllables"},
      {"capital letter", head + U"银\tYin2\t1\n", "line 3: the reading is not syllables"},
      {"digit without letters", head + U"银行\tyin22\t1\n", "line 3: the reading is not syllables"},
      {"too few syllables", head + U"银行\tyin2\t1\n",
       "line 3: the reading has 1 syllables for 2 characters"},
      {"too many syllables", head + U"银\tyin2hang2\t1\n", "line 3: the reading has 2 syllables for 1"},
      {"cost not a number", head + U"银\tyin2\tx\n", "line 3: the cost is not a number"},
      {"negative cost", head + U"银\tyin2\t-1\n", "line 3: the cost is not a number"},
      {"cost past 32 bits", head + U"银\tyin2\t4294967296\n", "line 3: the cost is not a number"},
      {"empty cost", head + U"银\tyin2\t\n", "line 3: the cost is not a number"},
      {"repeated headword", head + U"银\tyin2\t1\n银\tyin2\t2\n", "line 4: the headword is repeated"},
      {"out of order", head + U"银行\tyin2hang2\t1\n银\tyin2\t2\n", "line 4: the headword is out of order"},
      {"outside the BMP sorts last", head + U"\U00020000\tke3\t1\n银\tyin2\t2\n",
       "line 4: the headword is out"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      parse_words_text("words.txt", c.text);
      ADD_FAILURE() << "accepted";
    } catch (const DataFileError& e) {
      EXPECT_EQ(e.path(), "words.txt");
      EXPECT_EQ(e.reason().substr(0, c.reason.size()), c.reason);
    }
  }
}

}  // namespace
}  // namespace velquor
