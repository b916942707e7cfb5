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
//   LittleU32 edge_filter[2^edge_filter_log2 / 32]
//                                a filter of the trie's edges below the root: for every node but
//                                the root and every character ch of its children, bit
//                                edge_filter_bit(node, ch) is set (bit b is bit b % 32 of word
//                                b / 32). A clear bit proves that the node has no child ch, so the
//                                search among its children is skipped: most pairs of characters of
//                                running text begin no word. No filter when edge_filter_log2 is 0
//   LittleU32 code_points[node_count]
//                                the character that leads to each node from its parent (0 for the
//                                root), apart from the nodes: a search among a node's children
//                                reads sixteen of them in a cache line, where it would read four
//                                nodes
//   TrieNode nodes[node_count]   node 0 is the root; laid out breadth first, so the children of a
//                                node stand together, in increasing code point order; but the
//                                root's children are those the index finds first, the characters
//                                that begin the most probable words first (the nodes running text
//                                reads most then lie together, and so do their children), then
//                                those it does not, in code point order for the search. A node whose
//                                path is a word holds the word's cost and its reading: the codes of
//                                its syllables, in the node itself for a word of one or two
//                                syllables, else where they lie among the reading codes
//   LittleU32 syllable_ends[syllable_count]
//                                where each syllable's text ends in syllable_text, the next one's
//                                starting there; the most used syllables first
//   LittleU16 reading_codes[reading_code_count]
//                                the syllable codes of the readings of three syllables or more,
//                                in order; words read alike share them, the most probable first
//   char syllable_text[syllable_bytes]
//                                ASCII: each syllable once, up to and including its tone digit
//
// A reading is cut into syllables after each digit (yin2hang2 is yin2 and hang2); what follows
// the last digit is a syllable of its own. The syllable codes keep a word's reading in the node
// its search already read, and let the lookups hand out each syllable's text without copying it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "checked_table.h"
#include "little_endian.h"

namespace velquor {

inline constexpr TableKind kWordsTableKind{"VQWORDS7", 7, "words table"};

struct WordsHeader {
  LittleU32 node_count;  // the root included
  LittleU32 unknown_cost;
  LittleU32 first_index_count;  // at most kFirstNodeCount
  LittleU32 edge_filter_log2;   // the filter has 2^edge_filter_log2 bits; 0: no filter
  LittleU32 syllable_count;     // at most kMaxSyllables
  LittleU32 reading_code_count;
  LittleU32 syllable_bytes;
};

// A node's children run from its first_child to the next node's first_child (the last node's, to
// node_count): breadth first, the nodes after it have their children after its own, so a node with
// none has the next node's first_child, and no count is stored.
struct TrieNode {
  LittleU32 first_child;
  LittleU32 reading;  // the word's (the reading codes below); kNoReading: no word
  LittleU32 cost;     // the word's: 1000 times the natural logarithm of the inverse of its probability
};

inline constexpr std::size_t kFirstNodeCount = 0x10000;  // the most the index may hold: the BMP

// A node's reading field. With its top bit set, the codes of the word's one or two syllables:
// the first in the low 15 bits, the second (kNoSyllable for none) in the next 15. With its top bit
// clear, the word's syllable count in bits 24 to 30 and the place of its codes among the reading
// codes in the low 24. kNoReading, with both codes kNoSyllable, is no reading.
inline constexpr std::uint32_t kInlineReading = 0x80000000;
inline constexpr std::uint32_t kSyllableBits = 15;
inline constexpr std::uint32_t kSyllableMask = (std::uint32_t{1} << kSyllableBits) - 1;
inline constexpr std::uint32_t kNoSyllable = kSyllableMask;
inline constexpr std::uint32_t kMaxSyllables = kNoSyllable;  // codes 0 to kNoSyllable - 1
inline constexpr std::uint32_t kCodesOffsetBits = 24;
inline constexpr std::uint32_t kCodesOffsetMask = (std::uint32_t{1} << kCodesOffsetBits) - 1;
inline constexpr std::uint32_t kMaxReadingCodes = kCodesOffsetMask;
inline constexpr std::uint32_t kMaxWordSyllables = 0x7F;
inline constexpr std::uint32_t kMaxReadingLength = 0xFF;  // bytes of a word's reading as text
inline constexpr std::uint32_t kNoReading = 0xFFFFFFFF;

// The filter's size, in bits, as a power of two: from a word of 32 bits to 4 MB.
inline constexpr std::uint32_t kMinEdgeFilterLog2 = 5;
inline constexpr std::uint32_t kMaxEdgeFilterLog2 = 25;

// The filter's bit for the edge from node to its child ch: the top bits of the pair's product with
// 2^64 over the golden ratio (Fibonacci hashing), which spreads the consecutive numbers of sibling
// nodes and the characters of a script over the whole filter.
inline std::uint32_t edge_filter_bit(std::uint32_t node, char32_t ch, std::uint32_t filter_log2) {
  const std::uint64_t product = (std::uint64_t{node} << 21 ^ ch) * 0x9E3779B97F4A7C15;
  return static_cast<std::uint32_t>(product >> (64 - filter_log2));
}

static_assert(sizeof(WordsHeader) == 28 && sizeof(TrieNode) == 12);

}  // namespace velquor
