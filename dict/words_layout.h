// SPDX-License-Identifier: MIT
// The layout of a compiled words table: the one definition shared by its writer
// (dict/words_writer.cpp, run by tools/compile_words.cpp in the build) and its reader
// (dict/words.cpp). The table is the payload of a checked container (dict/checked_table.h), so a
// changed, cut or grown file is refused before any of this is read.
//
// The payload, section after section, with no padding (every structure is made of bytes):
//   WordsHeader                  the counts below and the cost of a character that is no word
//   LittleU32 first_node[65536]  for a code point c below U+10000, the root's child for c, or 0
//                                when no word starts with c (node 0 is the root, never a child)
//   TrieNode nodes[node_count]   node 0 is the root; laid out breadth first, so the children of a
//                                node stand together, in increasing code point order
//   WordRecord words[word_count] numbered in the order of the nodes they end at
//   char readings[reading_bytes] ASCII: one syllable per character, each ending in its tone digit
//                                (yin2hang2), so the syllables are found without separators; words
//                                read alike share their bytes
#pragma once

#include <cstddef>
#include <cstdint>

#include "checked_table.h"
#include "little_endian.h"

namespace velquor {

inline constexpr TableKind kWordsTableKind{"VQWORDS2", 1, "words table"};

struct WordsHeader {
  LittleU32 node_count;  // the root included
  LittleU32 word_count;
  LittleU32 reading_bytes;
  LittleU32 unknown_cost;
};

struct TrieNode {
  LittleU32 code_point;   // the character that leads here from the parent; 0 for the root
  LittleU32 first_child;  // the children are first_child .. first_child + child_count - 1
  LittleU32 child_count;
  LittleU32 word;  // the word that ends here, or 0xFFFFFFFF when the path is no word
};

struct WordRecord {
  LittleU32 reading_offset;  // into readings
  LittleU32 reading_length;
  LittleU32 cost;  // 1000 times the natural logarithm of the inverse of the word's probability
};

inline constexpr std::size_t kFirstNodeCount = 0x10000;
inline constexpr std::uint32_t kNoWordIndex = 0xFFFFFFFF;

static_assert(sizeof(WordsHeader) == 16 && sizeof(TrieNode) == 16 && sizeof(WordRecord) == 12);

}  // namespace velquor
