// SPDX-License-Identifier: MIT
// Reading words.dat: a fixture table made by the writer the build uses, damaged copies of it, and
// the table built from data/words.txt.
#include "dict/words.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>

#include "cli/utf8.h"
#include "dict/checked_table.h"
#include "dict/readin.h"
#include "dict/words_text.h"
#include "dict/words_writer.h"
#include "tests/support/gbk_file.h"

namespace velquor {
namespace {

using testing::TempFile;

// Tests `WordTable`, the reader of words.dat. Tables are built in memory by `write_words_table`,
// then loaded from a temporary file by `load_words` or from bytes by `parse_words`, and looked up
// by walking the trie from `first` along `next` to `word_at`, `reading` and `cost`. Damaged tables
// are made by taking the payload after `TableHeader`, changing header fields or bytes at offsets
// that `Sections` works out, and sealing again with `seal_table`, so that the checksum passes and
// the table's own checks must refuse them. `kWords` holds a word and its own first character, a
// word of three syllables, and a word outside the BMP.
const std::vector<WordEntry> kWords = {
    {U"银行", "yin2hang2", 5000},
    {U"银", "yin2", 8000},
    {U"行", "xing2", 6000},
    {U"音乐", "yin1yue4", 5100},
    {U"音乐会", "yin1yue4hui4", 5200},          // three syllables: kept apart from its node
    {U"\U00020000\U00020001", "ke3he1", 9000},  // both outside the BMP
};

// Assumes a word of at least one character. It gives "reading/cost", such as "yin2hang2/5000", or
// "(none)" when the path breaks or ends at a node that only begins longer words.
std::string reading_of(const WordTable& w, std::u32string_view word) {
  std::uint32_t node = w.first(word[0]);
  for (std::size_t k = 1; k < word.size() && node != WordTable::kNoNode; ++k) node = w.next(node, word[k]);
  if (node == WordTable::kNoNode || w.word_at(node) == WordTable::kNoWord) return "(none)";
  return std::string(w.reading(w.word_at(node))) + "/" + std::to_string(w.cost(w.word_at(node)));
}

TEST(Words, FindsEveryWordWithItsReadingAndCost) {
  // The index of first characters: the whole BMP, none, or ending between 银 (U+94F6) and 音
  // (U+97F3), so a character past it is found among the root's children.
  for (const std::uint32_t index : {0x10000u, 0u, 0x9500u}) {
    SCOPED_TRACE(index);
    // Arguments are the entries, the cost of unknown characters, and the number of first
    // characters in the index.
    const TempFile file(write_words_table(kWords, 12345, index), "words.dat");
    const WordTable w = load_words(file.path());
    // The unknown cost is stored as written.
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
        {"word of three syllables", U"音乐会", "yin1yue4hui4/5200"},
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
}

// The root's children that the index finds stand by how probable their words are, the others in
// code point order for the search: here the costs run against the code points (丙 U+4E19, 乙
// U+4E59, 甲 U+7532, the last the most probable), and every word is found however many of the
// characters the index holds (0x4E30: 丙 only).
TEST(Words, FindsFirstCharactersInEitherOrderOfTheRoot) {
  const std::vector<WordEntry> words = {
      {U"甲", "jia3", 100}, {U"乙", "yi3", 200}, {U"丙", "bing3", 300}, {U"丙丁", "bing3ding1", 400}};
  for (const std::uint32_t index : {0x10000u, 0u, 0x4E30u}) {
    SCOPED_TRACE(index);
    // `parse_words` reads bytes directly; its first argument is the name that errors report.
    const WordTable w = parse_words("ordered", write_words_table(words, 1000, index));
    EXPECT_EQ(reading_of(w, U"甲"), "jia3/100");
    EXPECT_EQ(reading_of(w, U"乙"), "yi3/200");
    EXPECT_EQ(reading_of(w, U"丙"), "bing3/300");
    EXPECT_EQ(reading_of(w, U"丙丁"), "bing3ding1/400");
    // 丁 only ends 丙丁, so no word starts with it and `first` finds none.
    EXPECT_EQ(reading_of(w, U"丁"), "(none)");
  }
}

TEST(Words, ReadingsComeOneSyllableAtATime) {
  // Without an index size the writer uses its default. The "index larger than the BMP" case below
  // shows this default is 0x10000.
  const WordTable w = parse_words("fixture", write_words_table(kWords, 1));
  const struct {
    std::u32string word;
    std::vector<std::u32string> syllables;
  } cases[] = {
      {U"银", {U"yin2"}},
      {U"银行", {U"yin2", U"hang2"}},
      {U"音乐会", {U"yin1", U"yue4", U"hui4"}},
  };
  for (const auto& c : cases) {
    std::uint32_t node = w.first(c.word[0]);
    // Assumes every case word is in the table; the assert after the walk catches a broken path.
    for (std::size_t k = 1; k < c.word.size(); ++k) node = w.next(node, c.word[k]);
    ASSERT_NE(node, WordTable::kNoNode);
    const std::uint32_t word = w.word_at(node);
    ASSERT_EQ(w.syllable_count(word), c.syllables.size());
    for (std::size_t k = 0; k < c.syllables.size(); ++k) EXPECT_EQ(w.syllable(word, k), c.syllables[k]);
    // An index one past the last syllable gives an empty view rather than failing.
    EXPECT_EQ(w.syllable(word, c.syllables.size()), U"");  // past the last
  }
  // What follows the last tone digit is a syllable of its own; a reading without digits is one.
  const WordTable odd = parse_words("odd", write_words_table({{U"嗯呣", "ng4hm", 1}, {U"呣", "hm", 1}}, 1));
  const std::uint32_t two = odd.word_at(odd.next(odd.first(U'嗯'), U'呣'));
  EXPECT_EQ(odd.syllable(two, 0), U"ng4");
  EXPECT_EQ(odd.syllable(two, 1), U"hm");
  EXPECT_EQ(odd.reading(odd.word_at(odd.first(U'呣'))), "hm");
}

TEST(Words, ReadingsThatDoNotFitTheLayoutAreRefused) {
  // A reading one byte over `kMaxReadingLength` is refused when written, while one of exactly that
  // length is kept whole.
  EXPECT_THROW(
      write_words_table({{U"音乐", "yin1yue4", 5}, {U"银", std::string(kMaxReadingLength + 1, 'a'), 1}}, 1),
      std::length_error);
  const WordTable w =
      parse_words("longest", write_words_table({{U"银行", std::string(kMaxReadingLength, 'a'), 7}}, 1));
  EXPECT_EQ(reading_of(w, U"银行"), std::string(kMaxReadingLength, 'a') + "/7");

  // More syllables than a node counts: a syllable is as short as a tone digit.
  EXPECT_THROW(write_words_table({{U"银", std::string(kMaxWordSyllables + 1, '1'), 1}}, 1),
               std::length_error);
  const WordTable most =
      parse_words("most syllables", write_words_table({{U"银", std::string(kMaxWordSyllables, '1'), 2}}, 1));
  EXPECT_EQ(reading_of(most, U"银"), std::string(kMaxWordSyllables, '1') + "/2");

  // More distinct syllables than the codes number: words of one character each, each read with a
  // syllable of its own (its number in letters, then a tone).
  const auto each_its_own = [](std::size_t count) {
    std::vector<WordEntry> words;
    for (std::size_t k = 0; k < count; ++k) {
      std::string syllable;
      std::size_t n = k;
      do {
        syllable += static_cast<char>('a' + n % 26);
        n /= 26;
      } while (n > 0);
      words.push_back({std::u32string(1, static_cast<char32_t>(0x20000 + k)), syllable + "1", 1});
    }
    return words;
  };
  // One distinct syllable more than `kMaxSyllables` cannot be encoded.
  EXPECT_THROW(write_words_table(each_its_own(kMaxSyllables + 1), 1), std::length_error);
  const WordTable all = parse_words("all syllables", write_words_table(each_its_own(kMaxSyllables), 1));
  EXPECT_EQ(reading_of(all, U"\U00020000"), "a1/1");
  // Read lowest place first, "gmwb" is 6 + 12·26 + 22·26² + 1·26³ = 32766, so the last word's
  // index is 32766 and `kMaxSyllables` is 32767.
  EXPECT_EQ(reading_of(all, std::u32string(1, static_cast<char32_t>(0x20000 + kMaxSyllables - 1))),
            "gmwb1/1");
}

TEST(Words, EmptyTableHasNoWords) {
  // A default-constructed table has no nodes, so every lookup misses and the unknown cost is 0.
  const WordTable w;
  EXPECT_EQ(w.first(U'银'), WordTable::kNoNode);
  EXPECT_EQ(w.unknown_cost(), 0u);
}

void put_u32(std::string& bytes, std::size_t offset, std::uint32_t v) {
  // Writes v least significant byte first, overwriting 4 bytes that must already exist.
  for (int k = 0; k < 4; ++k) bytes[offset + static_cast<std::size_t>(k)] = static_cast<char>(v >> (8 * k));
}

std::uint32_t get_u32(const std::string& bytes, std::size_t offset) {
  LittleU32 v;
  // Copies into a `LittleU32` instead of reading through a cast, so the offset need not be
  // aligned.
  std::memcpy(&v, bytes.data() + offset, sizeof v);
  return v.get();
}

// Where the sections of a words table's payload start, from its own header (dict/words_layout.h).
struct Sections {
  // The nodes start after the header and three runs of 4-byte words: the index entries, the edge
  // filter and one word per node. The filter holds 2^log2 bits in 32-bit words, so log2 = 5 gives
  // 1 word and log2 = 0 gives none.
  explicit Sections(const std::string& payload)
      : node_count(get_u32(payload, offsetof(WordsHeader, node_count))),
        nodes(sizeof(WordsHeader) +
              sizeof(LittleU32) *
                  (get_u32(payload, offsetof(WordsHeader, first_index_count)) +
                   filter_words(get_u32(payload, offsetof(WordsHeader, edge_filter_log2))) + node_count)) {}
  static std::size_t filter_words(std::uint32_t log2) {
    return log2 == 0 ? 0 : (std::size_t{1} << log2) / 32;
  }
  // This entry exists only for characters below the header's `first_index_count`.
  std::size_t first_node(char32_t ch) const { return sizeof(WordsHeader) + sizeof(LittleU32) * ch; }
  // The byte offset of a field within node n.
  std::size_t node(std::size_t n, std::size_t field) const { return nodes + sizeof(TrieNode) * n + field; }
  // The syllable ends come right after the last node, one 4-byte word each; just past them the
  // reading codes begin.
  std::size_t syllable_end(std::size_t k) const { return node(node_count, 0) + sizeof(LittleU32) * k; }
  std::uint32_t node_count;
  std::size_t nodes;
};

// Keeps only the contents after the sealed container's header.
std::string payload_of(const std::string& file) { return file.substr(sizeof(TableHeader)); }
// Sealing computes a new checksum, so changes made before it pass the checksum and must be caught
// by the words table's own checks.
std::string sealed(const std::string& payload) { return seal_table(kWordsTableKind, payload); }

// The payload of a table changed by change, sealed again as a faulty writer would.
std::string rewritten(const std::function<void(std::string&)>& change) {
  // Every rewritten table starts from the good fixture payload.
  std::string payload = payload_of(write_words_table(kWords, 1));
  change(payload);
  return sealed(payload);
}

TEST(Words, DamagedFilesAreRefused) {
  const std::string good = write_words_table(kWords, 1);
  // The end of the first-character index when it holds `kFirstNodeCount` entries.
  const std::size_t index_end = sizeof(WordsHeader) + sizeof(LittleU32) * kFirstNodeCount;
  // Flips bit 0x40 of a payload byte and then seals again, so the checksum still matches.
  const auto flipped_payload = [&](std::size_t at) {
    std::string b = payload_of(good);
    b[at] = static_cast<char>(b[at] ^ 0x40);
    return sealed(b);
  };
  // Flips bit 0x40 of a byte in the sealed file, so the checksum no longer matches.
  const auto flipped = [&](std::size_t at) {
    std::string b = good;
    b[at] = static_cast<char>(b[at] ^ 0x40);
    return b;
  };
  const struct {
    const char* name;
    std::string bytes;
    std::string reason;
  } cases[] = {
      {"empty", "", "is not a valid words table: it has 0 bytes, fewer than its header's 32"},
      {"container of another kind", seal_table({"VQOTHERT", 1, "words table"}, payload_of(good)),
       "is not a valid words table: it does not start with VQWORDS7"},
      {"a byte of a reading changed", flipped(good.size() - 1), "is not a valid words table: its checksum"},
      {"a node count changed", flipped(sizeof(TableHeader)), "is not a valid words table: its checksum"},
      {"a byte of the index changed", flipped(sizeof(TableHeader) + sizeof(WordsHeader) + 4 * U'银'),
       "is not a valid words table: its checksum"},
      {"last byte cut", good.substr(0, good.size() - 1), "is not a valid words table: it is cut or grown"},
      {"one byte too many", good + '\0', "is not a valid words table: it is cut or grown"},
      {"sealed, shorter than its header", sealed(payload_of(good).substr(0, sizeof(WordsHeader) - 1)),
       "is not a valid words table: its contents have 27 bytes, fewer than the 28 of its header"},
      {"sealed, index cut", sealed(payload_of(good).substr(0, index_end - 1)),
       "is not a valid words table: its sections add up to"},
      {"sealed, index larger than the BMP", flipped_payload(offsetof(WordsHeader, first_index_count) + 2),
       "is not a valid words table: its index of first characters has 4259840 entries, at most 65536"},
      {"sealed, index one entry smaller",
       [&] {
         std::string b = payload_of(good);
         // 0xFFFF entries, one fewer than written, shift every later section, so the sizes stop
         // adding up to the length.
         put_u32(b, offsetof(WordsHeader, first_index_count), 0xFFFF);
         return sealed(b);
       }(),
       "is not a valid words table: its sections add up to"},
      {"sealed, filter of edges too large", rewritten([](std::string& b) {
         // One more than `kMaxEdgeFilterLog2`; the message shows that this is 2^26 bits.
         put_u32(b, offsetof(WordsHeader, edge_filter_log2), kMaxEdgeFilterLog2 + 1);
       }),
       "is not a valid words table: its filter of edges has 2^26 bits, from 2^5 to 2^25 are allowed"},
      {"sealed, filter of edges too small", rewritten([](std::string& b) {
         put_u32(b, offsetof(WordsHeader, edge_filter_log2), kMinEdgeFilterLog2 - 1);
       }),
       "is not a valid words table: its filter of edges has 2^4 bits"},
      {"sealed, filter of edges said to be absent",
       rewritten([](std::string& b) { put_u32(b, offsetof(WordsHeader, edge_filter_log2), 0); }),
       "is not a valid words table: its sections add up to"},
      {"sealed, node count too large",
       rewritten([](std::string& b) { put_u32(b, offsetof(WordsHeader, node_count), 1000); }),
       "is not a valid words table: its sections add up to"},
      {"sealed, node count overflowing 32 bits",
       rewritten([](std::string& b) { put_u32(b, offsetof(WordsHeader, node_count), 0xFFFFFFFF); }),
       "is not a valid words table: its sections add up to"},
      {"sealed, reading codes too many",
       rewritten([](std::string& b) { put_u32(b, offsetof(WordsHeader, reading_code_count), 0xFFFFFFFF); }),
       "is not a valid words table: its sections add up to"},
      {"sealed, syllables too many",
       rewritten([](std::string& b) { put_u32(b, offsetof(WordsHeader, syllable_count), 0xFFFFFFFF); }),
       "is not a valid words table: its sections add up to"},
      {"sealed, syllable text too long",
       rewritten([](std::string& b) { put_u32(b, offsetof(WordsHeader, syllable_bytes), 0xFFFFFFFF); }),
       "is not a valid words table: its sections add up to"},
      {"sealed, a syllable ending past the syllables' text",
       rewritten([](std::string& b) { put_u32(b, Sections(b).syllable_end(0), 1000); }),
       "is not a valid words table: its syllable 0 ends at 1000, outside its text"},
      {"sealed, a syllable ending before the one before it",
       rewritten([](std::string& b) { put_u32(b, Sections(b).syllable_end(1), 1); }),
       "is not a valid words table: its syllable 1 ends at 1, outside its text"},
      {"sealed, a reading byte cut", sealed(payload_of(good).substr(0, payload_of(good).size() - 1)),
       "is not a valid words table: its sections add up to"},
      {"sealed, no root",
       [&] {
         // Keeps only the header and the index and sets every count to zero, so the sections add
         // up exactly and the only fault left is that there is no root node.
         std::string b = payload_of(good).substr(0, index_end);
         put_u32(b, offsetof(WordsHeader, node_count), 0);
         put_u32(b, offsetof(WordsHeader, syllable_count), 0);
         put_u32(b, offsetof(WordsHeader, reading_code_count), 0);
         put_u32(b, offsetof(WordsHeader, syllable_bytes), 0);
         put_u32(b, offsetof(WordsHeader, edge_filter_log2), 0);
         return sealed(b);
       }(),
       "is not a valid words table: it has no root node"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TempFile file(c.bytes, "words.dat");
    // Both ways in, mapping the file with `load_words` and parsing bytes with `parse_words`, must
    // refuse each case the same way and report the same path.
    for (const bool mapped : {true, false}) {
      try {
        if (mapped) {
          load_words(file.path());
        } else {
          parse_words(file.path(), c.bytes);
        }
        ADD_FAILURE() << "loaded";
      } catch (const DataFileError& e) {
        EXPECT_EQ(e.path(), file.path());
        // Only the start of the reason is compared, so a reason may carry more detail after it.
        EXPECT_EQ(e.reason().substr(0, c.reason.size()), c.reason);
      }
    }
  }
}

TEST(Words, FilesThatCannotBeRead) {
  // The empty file is made only to get a directory that exists.
  const TempFile file("", "words.dat");
  const std::string missing = (file.dir() / "none.dat").string();
  // The inner try checks the reason and then rethrows, so that `EXPECT_THROW` also checks the
  // type.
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

// Indexes inside a sealed table point past their sections, as a faulty writer could leave them: the
// lookups must not follow them.
TEST(Words, DamagedIndexesAreNeverFollowed) {
  std::string payload = payload_of(write_words_table(kWords, 1));
  const Sections at(payload);
  // 银's index entry now points past the last node.
  put_u32(payload, at.first_node(U'银'), at.node_count + 5);                  // past the nodes
  // Node 1 is the root; this field of its is set far past the nodes.
  put_u32(payload, at.node(1, offsetof(TrieNode, first_child)), 0xFFFFFFF0);  // the root's children's end
  std::size_t damaged = 0;
  // Readings whose codes lie past the reading codes or run across their end, or that name
  // syllables past the last, in the node or among the codes: the one word of three syllables
  // keeps its place among the codes, and its codes are changed.
  const std::uint32_t faulty[] = {3u << kCodesOffsetBits | 0xFFFFF0, kMaxWordSyllables << kCodesOffsetBits,
                                  kInlineReading | (kNoSyllable - 1) << kSyllableBits | (kNoSyllable - 1),
                                  kInlineReading | kNoSyllable << kSyllableBits | 100};
  // The reading codes start after the last syllable end.
  const std::size_t codes = at.syllable_end(get_u32(payload, offsetof(WordsHeader, syllable_count)));
  // Node 0 is skipped, since node 1 is the root and the walk starts there.
  for (std::uint32_t node = 1; node < at.node_count; ++node) {
    const std::uint32_t field = get_u32(payload, at.node(node, offsetof(TrieNode, reading)));
    if (field == kNoReading) continue;
    ++damaged;
    // The three-syllable word keeps its field, which points at the start of the codes. Instead,
    // the second byte of each of its three two-byte codes is set to 0x70.
    if (field == (3u << kCodesOffsetBits | 0)) {
      for (std::size_t k = 0; k < 3; ++k) payload[codes + 2 * k + 1] = static_cast<char>(0x70);
    } else {
      // The other words take the faulty fields in turn, chosen by how many words have been damaged
      // so far.
      put_u32(payload, at.node(node, offsetof(TrieNode, reading)), faulty[damaged % std::size(faulty)]);
    }
  }
  // Every fixture word must have had a reading to damage.
  ASSERT_EQ(damaged, kWords.size());
  const WordTable w = parse_words("damaged", sealed(payload));
  // A bad index entry and a bad range of the root's children both give no node rather than reading
  // outside the table.
  EXPECT_EQ(w.first(U'银'), WordTable::kNoNode);
  EXPECT_EQ(w.first(U'\U00020000'), WordTable::kNoNode);
  std::size_t words = 0;
  // Every word is still found by its node, but its reading and syllables come back empty.
  for (std::uint32_t node = 1; node < at.node_count; ++node) {
    const std::uint32_t word = w.word_at(node);
    if (word != WordTable::kNoWord) {
      ++words;
      EXPECT_EQ(w.reading(word), "");
      EXPECT_EQ(w.syllable(word, 0), U"");
    }
  }
  EXPECT_EQ(words, kWords.size());
}

// The table the build compiled from data/words.txt: every word of the text is found with its
// reading and cost.
TEST(Words, BuiltTableHoldsEveryWordOfItsText) {
  const WordTable w = load_words(VELQUOR_WORDS_FILE);
  std::ifstream in(VELQUOR_WORDS_TEXT, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::u32string text;
  // `decode_utf8` gives a value only on an error; the words text must decode cleanly.
  ASSERT_FALSE(cli::decode_utf8(bytes, text).has_value());
  const WordsText t = parse_words_text(VELQUOR_WORDS_TEXT, text);
  EXPECT_EQ(w.unknown_cost(), t.unknown_cost);
  std::size_t wrong = 0;
  for (const WordEntry& e : t.words) {
    const std::string expected = e.reading + "/" + std::to_string(e.cost);
    // Every wrong word is counted, but only the first 5 are reported, so a badly built table does
    // not flood the output.
    if (reading_of(w, e.headword) != expected && ++wrong <= 5) {
      ADD_FAILURE() << "word " << e.reading << ": " << reading_of(w, e.headword) << ", not " << expected;
    }
  }
  EXPECT_EQ(wrong, 0u);
  // Common words, traditional headwords, a character only Unihan reads.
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
    // Only the reading is compared, the part before '/'; the costs of the built table are not
    // fixed here.
    EXPECT_EQ(found.substr(0, found.find('/')), c.reading);
  }
}

}  // namespace
}  // namespace velquor
