// SPDX-License-Identifier: MIT
#include "words.h"

#include <cstdint>
#include <memory>

#include "checked_table.h"
#include "readin.h"

namespace velquor {

namespace {

// The levels below the root of a trie laid out breadth first, each level's nodes standing
// together: the children of a level run from the first child of its first node to the first child
// of the node after its last (node_count after the last node). A level that does not follow the
// one before, or leaves the table, ends the count: a faulty table may give too short a depth,
// never a read outside it.
std::size_t trie_depth(const TrieNode* nodes, std::uint32_t node_count) {
  const auto children_begin = [&](std::uint64_t node) -> std::uint64_t {
    return node < node_count ? nodes[node].first_child.get() : node_count;
  };
  std::size_t depth = 0;
  for (std::uint64_t begin = 0, end = 1; begin < end;) {
    const std::uint64_t next_begin = children_begin(begin), next_end = children_begin(end);
    if (next_begin < end || next_end > node_count || next_end <= next_begin) break;
    ++depth;
    begin = next_begin;
    end = next_end;
  }
  return depth;
}

}  // namespace

WordTable read_words(const std::string& path, const CheckedTable& table) {
  const auto payload = table.payload();
  const auto fail = [&](const std::string& fault) -> void {
    throw DataFileError(path, "is not a valid " + std::string(kWordsTableKind.name) + ": " + fault);
  };
  if (payload.size() < sizeof(WordsHeader)) {
    fail("its contents have " + std::to_string(payload.size()) + " bytes, fewer than the " +
         std::to_string(sizeof(WordsHeader)) + " of its header");
  }
  const auto* header = reinterpret_cast<const WordsHeader*>(payload.data());
  WordTable t;
  t.node_count_ = header->node_count.get();
  t.syllable_count_ = header->syllable_count.get();
  t.reading_code_count_ = header->reading_code_count.get();
  const std::uint32_t syllable_bytes = header->syllable_bytes.get();
  t.unknown_cost_ = header->unknown_cost.get();
  t.first_index_count_ = header->first_index_count.get();
  if (t.first_index_count_ > kFirstNodeCount) {
    fail("its index of first characters has " + std::to_string(t.first_index_count_) + " entries, at most " +
         std::to_string(kFirstNodeCount) + " are allowed");
  }
  const std::uint32_t filter_log2 = header->edge_filter_log2.get();
  if (filter_log2 != 0 && (filter_log2 < kMinEdgeFilterLog2 || filter_log2 > kMaxEdgeFilterLog2)) {
    fail("its filter of edges has 2^" + std::to_string(filter_log2) + " bits, from 2^" +
         std::to_string(kMinEdgeFilterLog2) + " to 2^" + std::to_string(kMaxEdgeFilterLog2) + " are allowed");
  }
  const std::uint64_t filter_words = filter_log2 == 0 ? 0 : (std::uint64_t{1} << filter_log2) / 32;
  const std::uint64_t expected = sizeof(WordsHeader) +
                                 sizeof(LittleU32) * (std::uint64_t{t.first_index_count_} + filter_words) +
                                 (sizeof(LittleU32) + sizeof(TrieNode)) * std::uint64_t{t.node_count_} +
                                 sizeof(LittleU32) * std::uint64_t{t.syllable_count_} +
                                 sizeof(LittleU16) * std::uint64_t{t.reading_code_count_} + syllable_bytes;
  if (expected != payload.size()) {
    fail("its sections add up to " + std::to_string(expected) + " bytes, its contents have " +
         std::to_string(payload.size()));
  }
  if (t.node_count_ == 0) fail("it has no root node");
  const unsigned char* at = payload.data() + sizeof(WordsHeader);
  t.first_node_ = reinterpret_cast<const LittleU32*>(at);
  at += sizeof(LittleU32) * std::size_t{t.first_index_count_};
  if (filter_log2 != 0) {
    t.edge_filter_ = reinterpret_cast<const LittleU32*>(at);
    t.edge_filter_log2_ = filter_log2;
  }
  at += sizeof(LittleU32) * filter_words;
  t.code_points_ = reinterpret_cast<const LittleU32*>(at);
  at += sizeof(LittleU32) * std::size_t{t.node_count_};
  t.nodes_ = reinterpret_cast<const TrieNode*>(at);
  at += sizeof(TrieNode) * std::size_t{t.node_count_};
  const auto* syllable_ends = reinterpret_cast<const LittleU32*>(at);
  at += sizeof(LittleU32) * std::size_t{t.syllable_count_};
  t.reading_codes_ = reinterpret_cast<const LittleU16*>(at);
  at += sizeof(LittleU16) * std::size_t{t.reading_code_count_};
  // The syllables' text, as code points: each syllable's end is after the one before it and
  // within the text, else the table is refused, so a view of a syllable never leaves it.
  auto syllables = std::make_shared<WordTable::Syllables>();
  syllables->text.assign(at, at + syllable_bytes);
  syllables->starts.reserve(std::size_t{t.syllable_count_} + 1);
  syllables->starts.push_back(0);
  for (std::uint32_t k = 0; k < t.syllable_count_; ++k) {
    const std::uint32_t end = syllable_ends[k].get();
    if (end < syllables->starts.back() || end > syllable_bytes) {
      fail("its syllable " + std::to_string(k) + " ends at " + std::to_string(end) + ", outside its text");
    }
    syllables->starts.push_back(end);
  }
  t.syllable_text_ = syllables->text.data();
  t.syllable_starts_ = syllables->starts.data();
  t.syllables_ = std::move(syllables);
  t.depth_ = trie_depth(t.nodes_, t.node_count_);
  // The root's children: the index's characters first, then the searched ones. A faulty table
  // that mixes them only makes the search miss; the search never leaves the range.
  const std::uint32_t root_begin = t.nodes_[0].first_child.get();
  const std::uint32_t root_end = t.node_count_ > 1 ? t.nodes_[1].first_child.get() : t.node_count_;
  if (root_begin >= 1 && root_begin <= root_end && root_end <= t.node_count_) {
    std::uint32_t lo = root_begin, hi = root_end;  // the first whose character is past the index
    while (lo < hi) {
      const std::uint32_t mid = lo + (hi - lo) / 2;
      if (t.code_points_[mid].get() < t.first_index_count_) {
        lo = mid + 1;
      } else {
        hi = mid;
      }
    }
    t.root_searched_begin_ = lo;
    t.root_children_end_ = root_end;
  }
  t.bytes_ = table.keep_alive();
  return t;
}

std::size_t WordTable::syllable_count(std::uint32_t word) const {
  const std::uint32_t field = nodes_[word].reading.get();
  if ((field & kInlineReading) == 0) return field >> kCodesOffsetBits;
  return (field >> kSyllableBits & kSyllableMask) == kNoSyllable ? 1 : 2;
}

std::string WordTable::reading(std::uint32_t word) const {
  std::string text;
  for (std::size_t k = 0, count = syllable_count(word); k < count; ++k) {
    for (const char32_t c : syllable(word, k)) text.push_back(static_cast<char>(c));
  }
  return text;
}

WordTable parse_words(const std::string& path, std::string_view bytes) {
  return read_words(path, check_table(path, kWordsTableKind, bytes));
}

WordTable load_words(const std::string& path) {
  return read_words(path, open_checked_table(path, kWordsTableKind));
}

}  // namespace velquor
