// SPDX-License-Identifier: MIT
#include "words_file.h"

#include <map>
#include <set>

namespace velquor::testing {

namespace {

// Writes v as four bytes, least significant first, so 0x01020304 becomes the bytes 04 03 02 01.
void put_u32(std::string& out, std::uint32_t v) {
  for (int k = 0; k < 4; ++k) out.push_back(static_cast<char>((v >> (8 * k)) & 0xFF));
}

}  // namespace

std::string make_words_file(const std::vector<FixtureWord>& words, std::uint32_t unknown_cost) {
  // Every prefix of every headword is a node; the children of each, in code point order.
  std::map<std::u32string, std::set<char32_t>> children{{U"", {}}};
  std::map<std::u32string, const FixtureWord*> word_of;
  for (const FixtureWord& w : words) {
    word_of[w.headword] = &w;
    for (std::size_t k = 1; k <= w.headword.size(); ++k) {
      // Creating the full prefix here gives a leaf its node even though it has no children; the
      // std::set on the parent keeps children sorted and drops repeats.
      children[w.headword.substr(0, k)];
      children[w.headword.substr(0, k - 1)].insert(w.headword[k - 1]);
    }
  }
  // Breadth first: the order grows while it is walked.
  std::vector<std::u32string> order{U""};
  std::map<std::u32string, std::uint32_t> first_child;
  for (std::size_t i = 0; i < order.size(); ++i) {
    const std::u32string path = order[i];
    // A node's children are pushed together, so its first child's index is the order's length
    // before the push: with 行 and 银行, the root gets 1 and 银 (node 2) gets 3.
    first_child[path] = static_cast<std::uint32_t>(order.size());
    for (char32_t ch : children[path]) order.push_back(path + ch);
  }
  std::string nodes, entries, pool;
  std::uint32_t word_count = 0;
  for (const std::u32string& path : order) {
    const auto found = word_of.find(path);
    const bool is_word = found != word_of.end();
    put_u32(nodes, path.empty() ? 0 : static_cast<std::uint32_t>(path.back()));
    // A childless node stores 0, not the index first_child recorded for it.
    put_u32(nodes, children[path].empty() ? 0 : first_child[path]);
    put_u32(nodes, static_cast<std::uint32_t>(children[path].size()));
    // Words are numbered as their nodes come in breadth-first order, not input order, and entries
    // follow that same order.
    put_u32(nodes, is_word ? word_count : 0xFFFFFFFF);
    if (is_word) {
      put_u32(entries, static_cast<std::uint32_t>(pool.size()));
      put_u32(entries, static_cast<std::uint32_t>(found->second->reading.size()));
      put_u32(entries, found->second->cost);
      pool += found->second->reading;
      ++word_count;
    }
  }
  // The count excludes padding: 9 reading bytes get 3 NULs, while 8 get none.
  const auto reading_bytes = static_cast<std::uint32_t>(pool.size());
  pool.append((4 - pool.size() % 4) % 4, '\0');
  // The root's children are the nodes 1 to their count, one per first character.
  std::vector<std::uint32_t> first_node(0x10000, 0);
  for (std::uint32_t k = 1; k <= children[U""].size(); ++k) {
    if (order[k][0] < 0x10000) first_node[order[k][0]] = k;
  }
  std::string bmp_root;
  bmp_root.reserve(4 * first_node.size());
  for (const std::uint32_t node : first_node) put_u32(bmp_root, node);
  std::string out = "VQWORDS1";
  put_u32(out, static_cast<std::uint32_t>(order.size()));
  put_u32(out, word_count);
  put_u32(out, reading_bytes);
  put_u32(out, unknown_cost);
  // The header is 8 magic bytes plus six u32 fields, so 32 bytes.
  put_u32(out,
          static_cast<std::uint32_t>(32 + bmp_root.size() + nodes.size() + entries.size() + pool.size()));
  put_u32(out, 0);
  return out + bmp_root + nodes + entries + pool;
}

}  // namespace velquor::testing
