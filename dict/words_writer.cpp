// SPDX-License-Identifier: MIT
#include "words_writer.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string_view>

#include "words_layout.h"

namespace velquor {

namespace {

// Structures of bytes only (dict/words_layout.h), so their memory is their bytes in the file.
template <typename Structure>
void append(std::string& out, const std::vector<Structure>& section) {
  out.append(reinterpret_cast<const char*>(section.data()), sizeof(Structure) * section.size());
}

std::uint32_t u32(std::size_t n) { return static_cast<std::uint32_t>(n); }

// A node of the trie while it is built: the words under it are words[lo, hi) of the sorted list,
// which all start with the node's path of depth characters.
struct Pending {
  std::size_t depth, lo, hi;
  char32_t code_point;
};

void check_fits(bool fits, const std::string& what) {
  if (!fits) throw std::length_error("the words do not fit a words table: " + what);
}

// A reading cut into its syllables (dict/words_layout.h): after each digit, and what follows the
// last digit as a syllable of its own.
std::vector<std::string_view> syllables_of(std::string_view reading) {
  std::vector<std::string_view> syllables;
  std::size_t start = 0;
  for (std::size_t k = 0; k < reading.size(); ++k) {
    if (reading[k] >= '0' && reading[k] <= '9') {
      syllables.push_back(reading.substr(start, k + 1 - start));
      start = k + 1;
    }
  }
  if (start < reading.size()) syllables.push_back(reading.substr(start));
  return syllables;
}

// The readings of the words (sorted by headword, a repeated headword keeping its first entry) as
// syllable codes, and each reading's field for its nodes. The syllables are numbered, and the
// codes of long readings pooled, in the order the most probable words first use them, so the few
// a text reads most share a few cache lines.
struct Readings {
  std::vector<LittleU32> syllable_ends;
  std::string syllable_text;
  std::vector<LittleU16> codes;
  std::map<std::string, std::uint32_t, std::less<>> field;
};

Readings encode_readings(const std::vector<WordEntry>& words) {
  std::map<std::string, std::uint32_t, std::less<>> least_cost;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const WordEntry& w = words[i];
    if (w.headword.empty() || (i > 0 && words[i - 1].headword == w.headword)) continue;
    check_fits(w.reading.size() <= kMaxReadingLength,
               "a reading of " + std::to_string(w.reading.size()) + " bytes");
    const auto [at, added] = least_cost.emplace(w.reading, w.cost);
    if (!added) at->second = std::min(at->second, w.cost);
  }
  std::vector<std::pair<std::uint32_t, std::string_view>> order;
  for (const auto& [reading, cost] : least_cost) order.emplace_back(cost, reading);
  std::sort(order.begin(), order.end());
  Readings r;
  std::map<std::string_view, std::uint32_t> code_of;
  for (const auto& [cost, reading] : order) {
    const std::vector<std::string_view> syllables = syllables_of(reading);
    check_fits(syllables.size() <= kMaxWordSyllables,
               "a reading of " + std::to_string(syllables.size()) + " syllables");
    std::vector<std::uint32_t> codes;
    for (const std::string_view syllable : syllables) {
      const auto [at, added] = code_of.emplace(syllable, u32(code_of.size()));
      if (added) {
        check_fits(code_of.size() <= kMaxSyllables, "over " + std::to_string(kMaxSyllables) + " syllables");
        r.syllable_text += syllable;
        r.syllable_ends.emplace_back().set(u32(r.syllable_text.size()));
      }
      codes.push_back(at->second);
    }
    std::uint32_t field;
    if (codes.size() == 1 || codes.size() == 2) {
      const std::uint32_t second = codes.size() == 2 ? codes[1] : kNoSyllable;
      field = kInlineReading | second << kSyllableBits | codes[0];
    } else {
      check_fits(r.codes.size() + codes.size() <= kMaxReadingCodes, "readings of over 16M syllables");
      field = u32(codes.size()) << kCodesOffsetBits | u32(r.codes.size());
      for (const std::uint32_t code : codes) r.codes.emplace_back().set(static_cast<std::uint16_t>(code));
    }
    r.field.emplace(reading, field);
  }
  return r;
}

// The filter of the edges below the root (dict/words_layout.h): at least sixteen bits an edge,
// which lets about one search in seventeen that would find nothing through; none for a table
// without them. Four bits an edge let one in five through: on a mix of modern and classical text,
// a third of the searches the filter allowed then found nothing, and the words table's 384 KB
// more cost start-up less than those searches cost a long text (0.97x its time). With 32 bits an
// edge long texts were slower again: the filter no longer stays in the processor's cache.
std::vector<LittleU32> edge_filter(const std::vector<TrieNode>& nodes,
                                   const std::vector<LittleU32>& code_points, std::uint32_t& filter_log2) {
  const std::size_t root_children_end = nodes.size() > 1 ? nodes[1].first_child.get() : nodes.size();
  const std::size_t edges = nodes.size() - root_children_end;
  filter_log2 = 0;
  if (edges == 0) return {};
  filter_log2 = kMinEdgeFilterLog2;
  while (filter_log2 < kMaxEdgeFilterLog2 && (std::uint64_t{1} << filter_log2) < 16 * std::uint64_t{edges}) {
    ++filter_log2;
  }
  std::vector<std::uint32_t> bits((std::size_t{1} << filter_log2) / 32);
  for (std::size_t node = 1; node < nodes.size(); ++node) {
    const std::size_t end = node + 1 < nodes.size() ? nodes[node + 1].first_child.get() : nodes.size();
    for (std::size_t child = nodes[node].first_child.get(); child < end; ++child) {
      const std::uint32_t bit = edge_filter_bit(u32(node), code_points[child].get(), filter_log2);
      bits[bit / 32] |= std::uint32_t{1} << (bit % 32);
    }
  }
  std::vector<LittleU32> filter(bits.size());
  for (std::size_t k = 0; k < bits.size(); ++k) filter[k].set(bits[k]);
  return filter;
}

// The root's children (order[1, end)) as the layout wants them (dict/words_layout.h): those the
// index of first characters finds, the characters that begin the most probable words first, so
// the nodes running text reads most, and breadth first their children, lie together in a few
// pages; then those the root's search finds, in code point order.
void put_root_children_in_order(std::vector<Pending>& order, const std::vector<WordEntry>& words,
                                std::uint32_t first_index_count) {
  const auto least_cost = [&](const Pending& p) {
    std::uint32_t least = 0xFFFFFFFF;
    for (std::size_t k = p.lo; k < p.hi; ++k) least = std::min(least, words[k].cost);
    return least;
  };
  std::vector<std::pair<std::uint32_t, Pending>> keyed;
  for (std::size_t n = 1; n < order.size(); ++n) keyed.emplace_back(least_cost(order[n]), order[n]);
  std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
    const bool a_indexed = a.second.code_point < first_index_count;
    const bool b_indexed = b.second.code_point < first_index_count;
    if (a_indexed != b_indexed) return a_indexed;
    return a_indexed && a.first < b.first;  // equal costs, and the searched ones, keep code point order
  });
  for (std::size_t n = 1; n < order.size(); ++n) order[n] = keyed[n - 1].second;
}

}  // namespace

std::string write_words_table(std::vector<WordEntry> words, std::uint32_t unknown_cost,
                              std::uint32_t first_index_count) {
  first_index_count = std::min(first_index_count, static_cast<std::uint32_t>(kFirstNodeCount));
  std::stable_sort(words.begin(), words.end(),
                   [](const WordEntry& a, const WordEntry& b) { return a.headword < b.headword; });
  // Breadth first: the list grows while it is walked. In a sorted range, the word equal to the
  // path comes first, then the children's ranges one after another in code point order.
  std::vector<Pending> order{{0, 0, words.size(), 0}};
  std::vector<LittleU32> code_points;
  std::vector<TrieNode> nodes;
  const Readings readings = encode_readings(words);
  for (std::size_t i = 0; i < order.size(); ++i) {
    const Pending p = order[i];
    TrieNode node{};
    code_points.emplace_back().set(p.code_point);
    node.reading.set(kNoReading);
    std::size_t k = p.lo;
    if (p.depth > 0 && k < p.hi && words[k].headword.size() == p.depth) {
      node.cost.set(words[k].cost);
      node.reading.set(readings.field.find(words[k].reading)->second);
    }
    // A repeated headword keeps its first reading; an empty one is no word.
    while (k < p.hi && words[k].headword.size() == p.depth) ++k;
    const std::size_t first_child = order.size();
    while (k < p.hi) {
      const char32_t ch = words[k].headword[p.depth];
      std::size_t end = k + 1;
      while (end < p.hi && words[end].headword[p.depth] == ch) ++end;
      order.push_back({p.depth + 1, k, end, ch});
      k = end;
    }
    node.first_child.set(u32(first_child));
    nodes.push_back(node);
    if (i == 0) put_root_children_in_order(order, words, first_index_count);
  }

  std::vector<LittleU32> first_node(first_index_count, LittleU32{});
  const std::size_t root_children_end = nodes.size() > 1 ? nodes[1].first_child.get() : nodes.size();
  for (std::size_t n = 1; n < root_children_end; ++n) {
    if (order[n].code_point < first_index_count) first_node[order[n].code_point].set(u32(n));
  }
  std::uint32_t filter_log2 = 0;
  const std::vector<LittleU32> filter = edge_filter(nodes, code_points, filter_log2);
  WordsHeader header{};
  header.node_count.set(u32(nodes.size()));
  header.unknown_cost.set(unknown_cost);
  header.first_index_count.set(first_index_count);
  header.edge_filter_log2.set(filter_log2);
  header.syllable_count.set(u32(readings.syllable_ends.size()));
  header.reading_code_count.set(u32(readings.codes.size()));
  header.syllable_bytes.set(u32(readings.syllable_text.size()));
  std::string payload;
  payload.reserve(sizeof header + sizeof(LittleU32) * (first_node.size() + filter.size()) +
                  sizeof(LittleU32) * (code_points.size() + readings.syllable_ends.size()) +
                  sizeof(TrieNode) * nodes.size() + sizeof(LittleU16) * readings.codes.size() +
                  readings.syllable_text.size());
  append(payload, std::vector<WordsHeader>{header});
  append(payload, first_node);
  append(payload, filter);
  append(payload, code_points);
  append(payload, nodes);
  append(payload, readings.syllable_ends);
  append(payload, readings.codes);
  payload += readings.syllable_text;
  return seal_table(kWordsTableKind, payload);
}

}  // namespace velquor
