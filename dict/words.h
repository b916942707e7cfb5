// SPDX-License-Identifier: MIT
// The words table, words.dat: words of one or more characters, each with its reading and its
// cost, for word-aware conversion. The build compiles it from data/words.txt
// (tools/compile_words.cpp); its layout is dict/words_layout.h. The file is a trie used in place
// after one mmap, once its checked container has been verified.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "words_layout.h"

namespace velquor {

class WordTable {
 public:
  static constexpr std::uint32_t kNoNode = 0;  // node 0 is the root, never reached by a character
  static constexpr std::uint32_t kNoWord = 0xFFFFFFFF;

  WordTable() = default;  // no words at all: every character has the unknown cost

  // The nodes and words given to these functions are ones this table gave back. A word is known
  // by the node it ends at.

  // The node reached from the root by ch, or kNoNode when no word starts with ch.
  std::uint32_t first(char32_t ch) const;
  // The node reached from node by ch, or kNoNode when no word goes on with ch (from the root,
  // as first does).
  std::uint32_t next(std::uint32_t node, char32_t ch) const;
  // The word that ends at node, or kNoWord.
  std::uint32_t word_at(std::uint32_t node) const {
    return nodes_[node].reading.get() != kNoReading ? node : kNoWord;
  }
  // The number of syllables of a word's reading: one per character.
  std::size_t syllable_count(std::uint32_t word) const;
  // Syllable k of a word's reading, up to and including its tone digit (hang2, the second of
  // yin2hang2); empty past the last.
  std::u32string_view syllable(std::uint32_t word, std::size_t k) const;
  // A word's reading as text, its syllables one after another (yin2hang2).
  std::string reading(std::uint32_t word) const;
  // A word's cost: 1000 times the natural logarithm of the inverse of its probability.
  std::uint32_t cost(std::uint32_t word) const { return nodes_[word].cost.get(); }
  // The cost of a character that is no word.
  std::uint32_t unknown_cost() const { return unknown_cost_; }
  // Every node is numbered below this.
  std::uint32_t node_count() const { return node_count_; }
  // The number of characters of the longest path from the root, the longest word's (0 for no
  // words): the number of levels of the trie below the root.
  std::size_t depth() const { return depth_; }

 private:
  friend WordTable read_words(const std::string& path, const CheckedTable& table);
  // The child for ch among the nodes [base, end), in code point order; kNoNode when none is.
  std::uint32_t search(std::uint32_t base, std::uint32_t end, char32_t ch) const;

  std::shared_ptr<const unsigned char> bytes_;  // keeps the sections below alive
  const LittleU32* first_node_ = nullptr;
  const LittleU32* edge_filter_ = nullptr;  // null: every node may have every child
  std::uint32_t edge_filter_log2_ = 0;
  const LittleU32* code_points_ = nullptr;
  const TrieNode* nodes_ = nullptr;
  const LittleU16* reading_codes_ = nullptr;
  // Every syllable's text, decoded once at load, and where each starts in it (one more start
  // than syllables, the last its end): the lookups hand out views of it.
  struct Syllables {
    std::u32string text;
    std::vector<std::uint32_t> starts;
  };
  std::shared_ptr<const Syllables> syllables_;  // keeps the two below alive
  const char32_t* syllable_text_ = nullptr;
  const std::uint32_t* syllable_starts_ = nullptr;
  std::uint32_t node_count_ = 0;
  std::uint32_t syllable_count_ = 0;
  std::uint32_t reading_code_count_ = 0;
  std::uint32_t unknown_cost_ = 0;
  std::uint32_t first_index_count_ = 0;
  // The root's children that the index does not find, in code point order, for its search.
  std::uint32_t root_searched_begin_ = 0, root_children_end_ = 0;
  std::size_t depth_ = 0;
};

// Every index read from the file is checked against its section before it is followed: the
// checksum proves the file is the one that was written, these checks that even a faulty writer's
// file never makes a lookup read outside it.
inline std::uint32_t WordTable::first(char32_t ch) const {
  if (!nodes_) return kNoNode;
  if (ch >= first_index_count_) return search(root_searched_begin_, root_children_end_, ch);
  const std::uint32_t node = first_node_[ch].get();
  return node < node_count_ ? node : kNoNode;
}

inline std::uint32_t WordTable::next(std::uint32_t node, char32_t ch) const {
  if (!nodes_) return kNoNode;
  if (node == 0) return first(ch);
  if (edge_filter_ != nullptr) {
    const std::uint32_t bit = edge_filter_bit(node, ch, edge_filter_log2_);
    if ((edge_filter_[bit / 32].get() >> (bit % 32) & 1) == 0) return kNoNode;
  }
  const std::uint32_t end = node + 1 < node_count_ ? nodes_[node + 1].first_child.get() : node_count_;
  return search(nodes_[node].first_child.get(), end, ch);
}

inline std::uint32_t WordTable::search(std::uint32_t base, std::uint32_t end, char32_t ch) const {
  if (base == 0 || end > node_count_ || base >= end) return kNoNode;  // the root is no child
  std::uint32_t count = end - base;
  // A binary search whose every step is a choice of data, not a branch: which half holds ch
  // cannot be foretold, and a mispredicted branch each step cost more than the reads.
  while (count > 1) {
    const std::uint32_t half = count / 2;
    base = code_points_[base + half].get() <= ch ? base + half : base;
    count -= half;
  }
  return code_points_[base].get() == ch ? base : kNoNode;
}

inline std::u32string_view WordTable::syllable(std::uint32_t word, std::size_t k) const {
  const std::uint32_t field = nodes_[word].reading.get();
  std::uint64_t code;
  if ((field & kInlineReading) != 0) {
    if (k > 1) return {};
    code = field >> (kSyllableBits * k) & kSyllableMask;
  } else {
    const std::uint64_t at = std::uint64_t{field & kCodesOffsetMask} + k;
    if (k >= field >> kCodesOffsetBits || at >= reading_code_count_) return {};
    code = reading_codes_[at].get();
  }
  if (code >= syllable_count_) return {};  // kNoSyllable, or past the syllables
  const std::uint32_t start = syllable_starts_[code];
  return {syllable_text_ + start, syllable_starts_[code + 1] - start};
}

// Maps the file at path, checks its container (dict/checked_table.h: magic, version, length,
// checksum) and that the sections its header announces fill the payload exactly. Throws
// DataFileError (dict/readin.h) naming the path and the fault when the file cannot be read or is
// no intact words table: a damaged file never gives readings.
WordTable load_words(const std::string& path);

// The same checks over bytes already in memory (a copy is kept); path only names them in errors.
WordTable parse_words(const std::string& path, std::string_view bytes);

}  // namespace velquor
