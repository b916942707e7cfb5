// SPDX-License-Identifier: MIT
// The words table, words.dat: words of one or more characters, each with its reading and its
// cost, for word-aware conversion. The file is a trie used in place after one mmap; its layout is
// documented, byte by byte, at the top of its generator, tools/mkwords.py.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace velquor {

class WordTable {
 public:
  static constexpr std::uint32_t kNoNode = 0;  // node 0 is the root, never reached by a character
  static constexpr std::uint32_t kNoWord = 0xFFFFFFFF;
  static constexpr std::size_t kHeaderSize = 32;  // then the index of first characters, 65536 entries

  WordTable() = default;  // no words at all: every character has the unknown cost

  // The nodes and words given to these functions are ones this table gave back.

  // The node reached from the root by ch, or kNoNode when no word starts with ch.
  std::uint32_t first(char32_t ch) const;
  // The node reached from node by ch, or kNoNode when no word goes on with ch.
  std::uint32_t next(std::uint32_t node, char32_t ch) const;
  // The word that ends at node, or kNoWord.
  std::uint32_t word_at(std::uint32_t node) const {
    const std::uint32_t word = node_field(node, 3);
    return word < word_count_ ? word : kNoWord;
  }
  // A word's reading: one syllable per character, each ending in its tone digit (yin2hang2).
  std::string_view reading(std::uint32_t word) const;
  // A word's cost: 1000 times the natural logarithm of the inverse of its probability.
  std::uint32_t cost(std::uint32_t word) const { return word_field(word, 2); }
  // The cost of a character that is no word.
  std::uint32_t unknown_cost() const { return unknown_cost_; }
  // The number of words: they are numbered from 0.
  std::uint32_t word_count() const { return word_count_; }

 private:
  friend class WordTableReader;                  // dict/words.cpp: checks a file and sets the fields below
  std::uint32_t u32(std::size_t offset) const {  // little-endian, whatever the machine
    const unsigned char* p = bytes_.get() + offset;
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
  }
  std::uint32_t node_field(std::uint32_t node, std::size_t k) const {
    return u32(nodes_ + 16 * std::size_t{node} + 4 * k);
  }
  std::uint32_t word_field(std::uint32_t word, std::size_t k) const {
    return u32(words_ + 12 * std::size_t{word} + 4 * k);
  }

  std::shared_ptr<const unsigned char> bytes_;  // the file, mapped or copied
  std::uint32_t node_count_ = 0;
  std::uint32_t word_count_ = 0;
  std::uint32_t reading_bytes_ = 0;
  std::uint32_t unknown_cost_ = 0;
  std::size_t nodes_ = 0;
  std::size_t words_ = 0;
  std::size_t pool_ = 0;
};

// Every index read from the file is checked against its section before it is followed, so a
// damaged file can give odd readings but never makes a lookup read outside the file.
inline std::uint32_t WordTable::first(char32_t ch) const {
  if (!bytes_) return kNoNode;
  if (ch >= 0x10000) return next(0, ch);
  const std::uint32_t node = u32(kHeaderSize + 4 * std::size_t{ch});
  return node < node_count_ ? node : kNoNode;
}

inline std::uint32_t WordTable::next(std::uint32_t node, char32_t ch) const {
  if (!bytes_) return kNoNode;
  std::uint32_t low = node_field(node, 1);
  const std::uint32_t count = node_field(node, 2);
  if (low == 0 || low >= node_count_ || count > node_count_ - low) return kNoNode;
  std::uint32_t high = low + count;
  while (low < high) {
    const std::uint32_t mid = low + (high - low) / 2;
    const std::uint32_t code = node_field(mid, 0);
    if (code == ch) return mid;
    if (code < ch) {
      low = mid + 1;
    } else {
      high = mid;
    }
  }
  return kNoNode;
}

// Maps the file at path and checks its header: the magic, and that the sections it announces add
// up to the file's length. Nothing is parsed entry by entry: the lookups use the mapped file as it
// lies, checking each index before they follow it. Throws DataFileError (dict/readin.h) naming
// the path and the reason when the file cannot be read or is no words table.
WordTable load_words(const std::string& path);

// The same checks over bytes already in memory (a copy is kept); path only names them in errors.
WordTable parse_words(const std::string& path, std::string_view bytes);

}  // namespace velquor
