// SPDX-License-Identifier: MIT
// Reading words.dat: a fixture table made by the test helper, damaged copies of it, and the
// shipped file.
#include "dict/words.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "dict/readin.h"
#include "tests/support/gbk_file.h"
#include "tests/support/words_file.h"

namespace velquor {
namespace {

using testing::FixtureWord;
using testing::make_words_file;
using testing::TempFile;

const std::vector<FixtureWord> kWords = {
    {U"银行", "yin2hang2", 5000},
    {U"银", "yin2", 8000},
    {U"行", "xing2", 6000},
    {U"音乐", "yin1yue4", 5100},
    {U"\U00020000\U00020001", "ke3he1", 9000},  // both outside the BMP
};

std::string reading_of(const WordTable& w, std::u32string_view word) {
  std::uint32_t node = w.first(word[0]);
  for (std::size_t k = 1; k < word.size() && node != WordTable::kNoNode; ++k) node = w.next(node, word[k]);
  if (node == WordTable::kNoNode || w.word_at(node) == WordTable::kNoWord) return "(none)";
  return std::string(w.reading(w.word_at(node))) + "/" + std::to_string(w.cost(w.word_at(node)));
}

TEST(Words, FindsEveryWordWithItsReadingAndCost) {
  const TempFile file(make_words_file(kWords, 12345), "words.dat");
  const WordTable w = load_words(file.path());
  EXPECT_EQ(w.unknown_cost(), 12345u);
  const struct {
    const char* name;
    std::u32string word;
    std::string found;
  } cases[] = {
      {"word of two characters", U"银行", "yin2hang2/5000"},
      {"its first character, a word too", U"银", "yin2/8000"},
      {"a character that only ends a word", U"行", "xing2/6000"},
      {"another word", U"音乐", "yin1yue4/5100"},
      {"prefix that is no word", U"音", "(none)"},
      {"word outside the BMP", U"\U00020000\U00020001", "ke3he1/9000"},
      {"longer than any word", U"银行行", "(none)"},
      {"character no word starts with", U"你", "(none)"},
      {"sign from 0 to z", U"a", "(none)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(reading_of(w, c.word), c.found);
  }
}

TEST(Words, EmptyTableHasNoWords) {
  const WordTable w;
  EXPECT_EQ(w.first(U'银'), WordTable::kNoNode);
  EXPECT_EQ(w.unknown_cost(), 0u);
}

void put_u32(std::string& bytes, std::size_t offset, std::uint32_t v) {
  for (int k = 0; k < 4; ++k) bytes[offset + static_cast<std::size_t>(k)] = static_cast<char>(v >> (8 * k));
}

TEST(Words, DamagedFilesAreRefused) {
  const std::string good = make_words_file(kWords, 1);
  const struct {
    const char* name;
    std::string bytes;
    std::string reason;
  } cases[] = {
      {"empty", "", "is too short for a words table: 0 bytes, at least 262176 needed"},
      {"header only", good.substr(0, 32), "is too short for a words table: 32 bytes, at least 262176 needed"},
      {"wrong magic", "VQWORDS2" + good.substr(8), "is not a words table: it does not start with VQWORDS1"},
      {"cut short", good.substr(0, good.size() - 4), "is damaged: its sections add up to"},
      {"one byte too many", good + '\0', "is damaged: its sections add up to"},
      {"node count too large",
       [&] {
         std::string b = good;
         put_u32(b, 8, 1000);
         return b;
       }(),
       "is damaged: its sections add up to"},
      {"word count overflowing 32 bits",
       [&] {
         std::string b = good;
         put_u32(b, 12, 0xFFFFFFFF);
         return b;
       }(),
       "is damaged: its sections add up to"},
      {"no root",
       [&] {
         std::string b = good.substr(0, 32 + 4 * 0x10000);
         put_u32(b, 8, 0);
         put_u32(b, 12, 0);
         put_u32(b, 16, 0);
         put_u32(b, 24, static_cast<std::uint32_t>(b.size()));
         return b;
       }(),
       "is damaged: it has no root node"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TempFile file(c.bytes, "words.dat");
    try {
      load_words(file.path());
      ADD_FAILURE() << "loaded";
    } catch (const DataFileError& e) {
      EXPECT_EQ(e.path(), file.path());
      EXPECT_EQ(e.reason().substr(0, c.reason.size()), c.reason);
    }
  }
}

TEST(Words, FilesThatCannotBeRead) {
  const TempFile file("", "words.dat");
  const std::string missing = (file.dir() / "none.dat").string();
  EXPECT_THROW(
      {
        try {
          load_words(missing);
        } catch (const DataFileError& e) {
          EXPECT_EQ(e.reason(), "cannot be opened: No such file or directory");
          throw;
        }
      },
      DataFileError);
  EXPECT_THROW(
      {
        try {
          load_words(file.dir().string());
        } catch (const DataFileError& e) {
          EXPECT_EQ(e.reason(), "is a directory, not a data file");
          throw;
        }
      },
      DataFileError);
}

// Indexes inside the file point past their sections: the lookups must not follow them.
TEST(Words, DamagedIndexesAreNeverFollowed) {
  std::string bytes = make_words_file(kWords, 1);
  const std::size_t nodes_at = 32 + 4 * 0x10000;
  std::uint32_t node_count = 0, word_count = 0;
  std::memcpy(&node_count, bytes.data() + 8, 4);
  std::memcpy(&word_count, bytes.data() + 12, 4);
  const std::size_t words_at = nodes_at + 16 * node_count;
  put_u32(bytes, 32 + 4 * U'银', node_count + 5);            // first character index past the nodes
  put_u32(bytes, nodes_at + 8, 0xFFFFFFF0);                  // the root's children run far past the end
  put_u32(bytes, words_at + 0, 0xFFFFFFF0);                  // first word's reading far past the pool
  for (std::uint32_t node = 1; node < node_count; ++node) {  // every word index past the words
    std::uint32_t word = 0;
    std::memcpy(&word, bytes.data() + nodes_at + 16 * node + 12, 4);
    if (word == 1) put_u32(bytes, nodes_at + 16 * node + 12, word_count + 3);
  }
  const WordTable w = parse_words("damaged", bytes);
  EXPECT_EQ(w.first(U'银'), WordTable::kNoNode);
  EXPECT_EQ(w.first(U'\U00020000'), WordTable::kNoNode);
  for (std::uint32_t node = 1; node < node_count; ++node) {
    const std::uint32_t word = w.word_at(node);
    if (word != WordTable::kNoWord) {
      EXPECT_LT(word, word_count);
      (void)w.reading(word);
    }
  }
  EXPECT_EQ(w.reading(0), "");
}

// The shipped file: common words, traditional headwords, characters only Unihan reads.
TEST(Words, ShippedTable) {
  const WordTable w = load_words(VELQUOR_WORDS_FILE);
  const struct {
    std::u32string word;
    std::string reading;
  } cases[] = {
      {U"银行", "yin2hang2"}, {U"銀行", "yin2hang2"}, {U"音乐", "yin1yue4"}, {U"重庆", "chong2qing4"},
      {U"东西", "dong1xi5"},  {U"土地", "tu3di4"},    {U"銀", "yin2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.reading));
    const std::string found = reading_of(w, c.word);
    EXPECT_EQ(found.substr(0, found.find('/')), c.reading);
  }
  EXPECT_GT(w.unknown_cost(), 0u);
}

}  // namespace
}  // namespace velquor
