// SPDX-License-Identifier: MIT
// The layout of a compiled words table: the one definition shared by its writer
// (dict/words_writer.cpp, run by tools/compile_words.cpp in the build) and its reader
// (dict/words.cpp). The table is the payload of a checked container (dict/checked_table.h), so a
// changed, cut or grown file is refused before any of this is read.
//
// The payload, section after section, with no padding (every structure is made of bytes):
//   WordsHeader                  the counts below and the cost of a character that is no word
//   LittleU32 first_node[first_index_count]
//                                for a code point c below first_index_count, the root's child for
//                                c, or 0 when no word starts with c (node 0 is the root, never a
//                                child); a character past the index is found among the root's
//                                children by binary search. The shipped table indexes the whole
//                                BMP (65536 entries); small tables may index nothing
//   LittleU32 code_points[node_count]
//                                the character that leads to each node from its parent (0 for the
//                                root), apart from the nodes: a search among a node's children
//                                reads sixteen of them in a cache line, where it would read four
//                                nodes
//   TrieNode nodes[node_count]   node 0 is the root; laid out breadth first, so the children of a
//                                node stand together, in increasing code point order. A node whose
//                                path is a word holds the word's cost and where its reading lies
//   char readings[reading_bytes] ASCII: one syllable per character, each ending in its tone digit
//                                (yin2hang2), so the syllables are found without separators; words
//                                read alike share their bytes
#pragma once

#include <cstddef>
#include <cstdint>

#include "checked_table.h"
#include "little_endian.h"

namespace velquor {

inline constexpr TableKind kWordsTableKind{"VQWORDS4", 4, "words table"};

struct WordsHeader {
  LittleU32 node_count;  // the root included
  LittleU32 reading_bytes;
  LittleU32 unknown_cost;
  LittleU32 first_index_count;  // at most kFirstNodeCount
};

// A node's children run from its first_child to the next node's first_child (the last node's, to
// node_count): breadth first, the nodes after it have their children after its own, so a node with
// none has the next node's first_child, and no count is stored.
struct TrieNode {
  LittleU32 first_child;
  LittleU32 reading;  // the word's: (length << 24) | offset into readings; kNoReading: no word
  LittleU32 cost;     // the word's: 1000 times the natural logarithm of the inverse of its probability
};

inline constexpr std::size_t kFirstNodeCount = 0x10000;  // the most the index may hold: the BMP

// A reading's place: 24 bits of offset, 8 of length. The readings take at most kMaxReadingBytes,
// so kNoReading, which would end past them, is no place.
inline constexpr std::uint32_t kReadingOffsetBits = 24;
inline constexpr std::uint32_t kReadingOffsetMask = (std::uint32_t{1} << kReadingOffsetBits) - 1;
inline constexpr std::uint32_t kMaxReadingBytes = kReadingOffsetMask;
inline constexpr std::uint32_t kMaxReadingLength = 0xFF;
inline constexpr std::uint32_t kNoReading = 0xFFFFFFFF;

static_assert(sizeof(WordsHeader) == 16 && sizeof(TrieNode) == 12);

}  // namespace velquor
