// SPDX-License-Identifier: MIT
// The user dictionary's reader: every accepted way of writing a reading, every kind of bad line
// with the message that names it, and the pinyin syllables it checks against.
#include "dict/user_words.h"

#include <gtest/gtest.h>

#include <set>

#include "dict/pinyin_syllables.h"
#include "dict/readin.h"
#include "dict/tables.h"
#include "dict/utf8_text.h"
#include "dict/words.h"
#include "lookup/tone_marks.h"
#include "tests/support/gbk_file.h"

namespace velquor {
namespace {

// Tests the user dictionary reader. `add_text` takes a file name and its whole text and builds a
// trie of words, and `reading_of` walks that trie with `first` and `next` to fetch the stored
// reading. Good lines in many written forms must all come out in one spelling: small letters, v
// for ü, and a tone digit after each syllable. A bad line throws `DataFileError` with file, line
// and fault, and leaves the dictionary empty. Later lines and files replace earlier ones, and
// `load` reports files it cannot open. The pinyin syllable helpers are checked against the shipped
// word table.
std::string reading_of(const UserWords& u, std::u32string_view word) {
  std::uint32_t node = UserWords::kNoNode;
  for (std::size_t i = 0; i < word.size(); ++i) {
    // The first character starts at the root through `first`, and each later one follows an edge
    // through `next`; the walk stops as soon as either gives `kNoNode`.
    node = i == 0 ? u.first(word[i]) : u.next(node, word[i]);
    if (node == UserWords::kNoNode) return "(absent)";
  }
  // A node can be reached that only begins longer words, so `word_at` may give `kNoWord`; that
  // case and a missing path both give "(absent)".
  const std::uint32_t w = u.word_at(node);
  return w == UserWords::kNoWord ? "(absent)" : std::string(u.reading(w));
}

TEST(UserWords, GoodLinesInEveryForm) {
  struct Case {
    const char* name;
    std::string line;
    std::u32string word;
    std::string reading;
  };
  // Each expected reading is the normalized spelling. For example, "yín háng" loses its marks to
  // digits and becomes yin2hang2, a syllable with no digit or mark gets 5 (mā ma gives ma1ma5),
  // and v, u: and ü all become v.
  const Case cases[] = {
      {"digits apart", "银行 yin2 hang2", U"银行", "yin2hang2"},
      {"digits run together", "银行 yin2hang2", U"银行", "yin2hang2"},
      {"tone marks", "银行 yín háng", U"银行", "yin2hang2"},
      {"tone marks joined by an apostrophe", "西安 xī'ān", U"西安", "xi1an1"},
      {"combining tone marks", "银行 yi\u0301n ha\u0301ng", U"银行", "yin2hang2"},
      {"a tab and an ideographic space as blanks", "银行\tyin2\u3000hang2", U"银行", "yin2hang2"},
      {"neutral tone without a digit or a mark", "妈妈 mā ma", U"妈妈", "ma1ma5"},
      {"neutral tone as 5", "妈妈 ma1 ma5", U"妈妈", "ma1ma5"},
      {"ü as v", "绿 lv4", U"绿", "lv4"},
      {"ü as u:", "绿 lu:4", U"绿", "lv4"},
      {"ü with a mark", "绿 lǜ", U"绿", "lv4"},
      {"ü with a digit", "女 nü3", U"女", "nv3"},
      {"lüe typed lue", "略 lue4", U"略", "lve4"},
      {"ü after x spelt u", "学 xüe2", U"学", "xue2"},
      {"capitals as small letters", "北京 Běi Jīng", U"北京", "bei3jing1"},
      {"a comment after the reading", "行 hang2 # a row", U"行", "hang2"},
      {"blanks before the word and CR LF", "  行 hang2\r", U"行", "hang2"},
      {"interjection ê with a mark", "欸 ế", U"欸", "eh2"},
      {"syllabic nasal with a mark", "嗯 ňg", U"嗯", "ng3"},
      {"an extension B ideograph", "\U00020000 he1", U"\U00020000", "he1"},
  };
  for (const Case& c : cases) {
    // A fresh dictionary for each case, so a size of 1 shows that the line added exactly one
    // entry.
    UserWords u;
    ASSERT_NO_THROW(u.add_text("my.txt", c.line + "\n")) << c.name;
    EXPECT_EQ(reading_of(u, c.word), c.reading) << c.name;
    EXPECT_EQ(u.size(), 1u) << c.name;
  }
}

TEST(UserWords, BadLinesNameFileLineAndFault) {
  struct Case {
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {"银行 yin2\n", "my.txt:1: '银行' has 2 characters but 1 syllable"},
      {"# words\n\n行 hang2 xing2\n", "my.txt:3: '行' has 1 character but 2 syllables"},
      {"银行\n", "my.txt:1: no reading for '银行'"},
      {"银行 # yin2 hang2\n", "my.txt:1: no reading for '银行'"},
      {"银行 yin2 hxng2\n", "my.txt:1: 'hxng2' is not a pinyin syllable"},
      {"银行 yin2hxng2\n", "my.txt:1: 'hxng2' is not a pinyin syllable (in 'yin2hxng2')"},
      {"银行 yínháng\n", "my.txt:1: 'yínháng' is not a pinyin syllable"},
      {"行 ha\u0301ng2\n", "my.txt:1: 'ha\u0301ng2' is not a pinyin syllable"},
      {"行 hang6\n", "my.txt:1: 'hang6' is not a pinyin syllable"},
      {"行 háng\n\xE9\x93 yin2\n", "my.txt:2: not valid UTF-8 (byte 1 of the line)"},
      {"行a hang2 a1\n", "my.txt:1: 'a' in '行a' is not a Chinese character"},
      {"iPhone ai4 feng1\n", "my.txt:1: 'i' in 'iPhone' is not a Chinese character"},
      {"， dou4\n", "my.txt:1: '，' in '，' is not a Chinese character"},
  };
  for (const Case& c : cases) {
    UserWords u;
    // The code after `add_text` runs only if the text was accepted, which counts as a failure
    // here.
    try {
      u.add_text("my.txt", c.text);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const DataFileError& e) {
      EXPECT_EQ(std::string(e.what()), c.message) << c.text;
    }
    EXPECT_TRUE(u.empty()) << "a file with a bad line adds nothing: " << c.text;
  }
}

TEST(UserWords, LaterLinesAndFilesWin) {
  UserWords u;
  u.add_text("a.txt", "\xEF\xBB\xBF行 hang2\n银行 yin2 hang2\n行 heng2\n");
  EXPECT_EQ(reading_of(u, U"行"), "heng2");
  // A second file replaces the 银行 entry from the first, and its last line is read even without a
  // line end.
  u.add_text("b.txt", "银行 yin2 xing2");  // no line end at the end of the file
  EXPECT_EQ(reading_of(u, U"银行"), "yin2xing2");
  EXPECT_EQ(reading_of(u, U"行"), "heng2");
  EXPECT_EQ(u.reading_alone(U'行'), "heng2");
  // `reading_alone` gives an empty string for a character that is only a prefix of a longer word.
  EXPECT_EQ(u.reading_alone(U'银'), "") << "银 begins a word but has no entry of its own";
  // Two entries remain, 行 and 银行; replacing an entry does not add one.
  EXPECT_EQ(u.size(), 2u);
  // `longest` counts characters: 银行 has 2.
  EXPECT_EQ(u.longest(), 2u);
  EXPECT_TRUE(u.has_longer_words());
}

TEST(UserWords, FilesThatCannotBeRead) {
  const testing::TempFile file("行 hang2\n", "my-words.txt");
  UserWords u;
  // A file that opens loads like `add_text` does.
  u.load(file.path());
  EXPECT_EQ(u.reading_alone(U'行'), "hang2");
  const std::string missing = (file.dir() / "absent.txt").string();
  try {
    u.load(missing);
    ADD_FAILURE() << "a missing file loaded";
  } catch (const DataFileError& e) {
    // The message is the path, then "cannot be opened: ", then the system's error text.
    EXPECT_EQ(std::string(e.what()), missing + " cannot be opened: No such file or directory");
  }
  // A directory path is refused with the same error type.
  EXPECT_THROW(u.load(file.dir().string()), DataFileError);
}

// Every syllable of the shipped tables is known, so a user may write any reading they hold; and
// every syllable written with its tone mark comes back in the tables' spelling.
TEST(PinyinSyllables, CoverTheShippedTablesAndReadTheirMarks) {
  // Every syllable of every word in the shipped table is collected, with its tone digit, as a set
  // so that each is checked once.
  std::set<std::string> syllables;
  const WordTable words = load_words(VELQUOR_WORDS_FILE);
  for (std::uint32_t node = 0; node < words.node_count(); ++node) {
    const std::uint32_t word = words.word_at(node);
    if (word == WordTable::kNoWord) continue;
    for (std::size_t k = 0; k < words.syllable_count(word); ++k) {
      const std::u32string_view syllable = words.syllable(word, k);
      syllables.emplace(syllable.begin(), syllable.end());
    }
  }
  // A guard that the shipped table really loaded and is not nearly empty.
  ASSERT_GT(syllables.size(), 1000u);
  for (const std::string& s : syllables) {
    // Drops the final tone digit: "xian1" leaves "xian".
    const std::string letters = s.substr(0, s.size() - 1);
    EXPECT_TRUE(is_pinyin_syllable(letters)) << s;
    const std::u32string digits(s.begin(), s.end());
    // A syllable already in the table's spelling maps to itself.
    EXPECT_EQ(table_syllable(digits).value_or("(none)"), s);
    // Tone 5 and the bare r are kept out of the check that rewrites a syllable with its tone mark
    // and reads it back.
    if (s.back() != '5' && letters != "r") {
      EXPECT_EQ(table_syllable(with_tone_mark(digits)).value_or("(none)"), s) << s;
    }
  }
}

// Letters are a syllable only whole, in small letters, with ü as v: a prefix, a syllable run on,
// two syllables, a capital or ü itself is none.
TEST(PinyinSyllables, OnlyWholeSyllablesInTheTablesSpelling) {
  // Only whole syllables are accepted: zhuan and zhuang are, but zhuangg is not. The view of "lv"
  // with a trailing NUL has length 3 and is refused, so the whole length of the view counts, not a
  // C string.
  const std::pair<std::string_view, bool> cases[] = {
      {"zhuang", true},
      {"a", true},
      {"lve", true},
      {"hng", true},
      {"eh", true},
      {"", false},
      {"zhuan", true},
      {"zhuangg", false},
      {"zh", false},
      {"hangzhou", false},
      {"Hang", false},
      {"l\xC3\xBC", false},
      {std::string_view("lv\0", 3), false},
      {"v", false},
      {"xiongxiong", false},
  };
  for (const auto& [letters, syllable] : cases) EXPECT_EQ(is_pinyin_syllable(letters), syllable) << letters;
}

TEST(PinyinSyllables, WrittenForms) {
  struct Case {
    std::u32string written;
    std::optional<std::string> table;
  };
  // Written forms accept capitals, u: and marks, and give 5 when a syllable has no digit or mark
  // (jü gives ju5). A mark together with a digit, two marked vowels, two syllables, or u: alone
  // all give nullopt.
  const Case cases[] = {
      {U"Lǘ", "lv2"},         {U"nu:3", "nv3"},      {U"jü", "ju5"},
      {U"nüè", "nve4"},       {U"ê", "eh5"},         {U"hm", "hm5"},
      {U"ḿ", "m2"},           {U"xian1", "xian1"},   {U"xīān", std::nullopt},
      {U"ǎi3", std::nullopt}, {U"bv", std::nullopt}, {U"u:", std::nullopt},
      {U"", std::nullopt},    {U"1", std::nullopt},  {U"ni3hao3", std::nullopt},
  };
  // An expected nullopt means the written form is refused, not only spelt differently.
  for (const Case& c : cases) EXPECT_EQ(table_syllable(c.written), c.table) << text_to_utf8(c.written);
}

}  // namespace
}  // namespace velquor
