// SPDX-License-Identifier: MIT
#include "words.h"

#include "checked_table.h"
#include "readin.h"

namespace velquor {

WordTable read_words(const std::string& path, const CheckedTable& table) {
  const auto payload = table.payload();
  const auto fail = [&](const std::string& fault) -> void {
    throw DataFileError(path, "is not a valid " + std::string(kWordsTableKind.name) + ": " + fault);
  };
  constexpr std::size_t kFixed = sizeof(WordsHeader) + sizeof(LittleU32) * kFirstNodeCount;
  if (payload.size() < kFixed) {
    fail("its contents have " + std::to_string(payload.size()) + " bytes, fewer than the " +
         std::to_string(kFixed) + " of its header and index");
  }
  const auto* header = reinterpret_cast<const WordsHeader*>(payload.data());
  WordTable t;
  t.node_count_ = header->node_count.get();
  t.word_count_ = header->word_count.get();
  t.reading_bytes_ = header->reading_bytes.get();
  t.unknown_cost_ = header->unknown_cost.get();
  const std::uint64_t expected = std::uint64_t{kFixed} + sizeof(TrieNode) * std::uint64_t{t.node_count_} +
                                 sizeof(WordRecord) * std::uint64_t{t.word_count_} + t.reading_bytes_;
  if (expected != payload.size()) {
    fail("its sections add up to " + std::to_string(expected) + " bytes, its contents have " +
         std::to_string(payload.size()));
  }
  if (t.node_count_ == 0) fail("it has no root node");
  const unsigned char* at = payload.data() + sizeof(WordsHeader);
  t.first_node_ = reinterpret_cast<const LittleU32*>(at);
  at += sizeof(LittleU32) * kFirstNodeCount;
  t.nodes_ = reinterpret_cast<const TrieNode*>(at);
  at += sizeof(TrieNode) * std::size_t{t.node_count_};
  t.words_ = reinterpret_cast<const WordRecord*>(at);
  at += sizeof(WordRecord) * std::size_t{t.word_count_};
  t.readings_ = reinterpret_cast<const char*>(at);
  t.bytes_ = table.keep_alive();
  return t;
}

std::string_view WordTable::reading(std::uint32_t word) const {
  const std::uint32_t offset = words_[word].reading_offset.get(), length = words_[word].reading_length.get();
  if (offset > reading_bytes_ || length > reading_bytes_ - offset) return {};
  return {readings_ + offset, length};
}

WordTable parse_words(const std::string& path, std::string_view bytes) {
  return read_words(path, check_table(path, kWordsTableKind, bytes));
}

WordTable load_words(const std::string& path) {
  return read_words(path, open_checked_table(path, kWordsTableKind));
}

}  // namespace velquor
