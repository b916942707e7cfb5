// SPDX-License-Identifier: MIT
// Reads definitions.dat, whose layout dict/definitions_file.h describes.
#include "definitions.h"

#include <algorithm>

#include "checked_table.h"
#include "definitions_file.h"
#include "readin.h"

namespace velquor {

namespace {

std::uint32_t read_u32(const unsigned char* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
         std::uint32_t{p[3]} << 24;
}

constexpr std::size_t kEntrySize = 12, kCharacterSize = 16;

// The field k of a record: the fields are separated by tabs; a missing field is empty.
std::string_view field(std::string_view record, int k) {
  std::size_t start = 0;
  for (int i = 0; i < k; ++i) {
    start = record.find('\t', start);
    if (start == std::string_view::npos) return {};
    ++start;
  }
  return record.substr(start, record.find('\t', start) - start);
}

}  // namespace

class DefinitionFileReader {
 public:
  // Lays the table over a checked table's payload: the checked table has seen the magic, the
  // version, the length and the CRC; here the sections must add up to the payload, and every
  // offset must stay inside it.
  static DefinitionTable read(const std::string& path, const CheckedTable& checked) {
    const std::span<const unsigned char> payload = checked.payload();
    const auto fail = [&](const std::string& fault) {
      throw DataFileError(path, "is not a valid " + std::string(kDefinitionsKind.name) + ": " + fault);
    };
    if (payload.size() < kDefinitionsCountsSize) fail("its payload is too short for its counts");
    const unsigned char* p = payload.data();
    const std::uint32_t entries = read_u32(p), characters = read_u32(p + 4), pool_bytes = read_u32(p + 8);
    const std::uint64_t expected = std::uint64_t{kDefinitionsCountsSize} +
                                   (kEntrySize + 4) * std::uint64_t{entries} +
                                   kCharacterSize * std::uint64_t{characters} + pool_bytes;
    if (expected != payload.size()) {
      fail("its sections add up to " + std::to_string(expected) + " bytes, its payload has " +
           std::to_string(payload.size()));
    }
    DefinitionTable t;
    t.bytes_ = checked.keep_alive();
    t.entry_count_ = entries;
    t.character_count_ = characters;
    t.entries_ = static_cast<std::size_t>(p - t.bytes_.get()) + kDefinitionsCountsSize;
    t.traditional_ = t.entries_ + kEntrySize * entries;
    t.characters_ = t.traditional_ + 4 * std::size_t{entries};
    t.pool_ = t.characters_ + kCharacterSize * characters;
    t.pool_bytes_ = pool_bytes;
    // The CRC says the file is as its writer made it; these checks keep a file that was made
    // wrong (by hand, or by a faulty writer) from sending a lookup outside the file.
    const unsigned char* base = t.bytes_.get();
    for (std::uint32_t i = 0; i < entries; ++i) {
      const unsigned char* e = base + t.entries_ + kEntrySize * i;
      const std::uint32_t offset = read_u32(e), length = read_u32(e + 4);
      if (offset > pool_bytes || length > pool_bytes - offset)
        fail("entry " + std::to_string(i) + " lies outside its pool");
      if (read_u32(base + t.traditional_ + 4 * std::size_t{i}) >= entries)
        fail("its traditional index points past its entries");
    }
    return t;
  }
};

std::string_view DefinitionTable::record(std::uint32_t i) const {
  const unsigned char* e = bytes_.get() + entries_ + kEntrySize * i;
  return {reinterpret_cast<const char*>(bytes_.get()) + pool_ + read_u32(e), read_u32(e + 4)};
}

RawEntry DefinitionTable::entry(std::uint32_t i) const {
  const std::string_view r = record(i);
  return {field(r, 0),
          field(r, 1),
          field(r, 2),
          field(r, 3),
          field(r, 4),
          field(r, 5),
          read_u32(bytes_.get() + entries_ + kEntrySize * i + 8)};
}

RawEntry DefinitionTable::heading(std::uint32_t i) const {
  const std::string_view r = record(i);
  return {field(r, 0),
          field(r, 1),
          field(r, 2),
          {},
          {},
          {},
          read_u32(bytes_.get() + entries_ + kEntrySize * i + 8)};
}

std::string_view DefinitionTable::pool() const {
  if (!bytes_) return {};
  return {reinterpret_cast<const char*>(bytes_.get()) + pool_, pool_bytes_};
}

std::uint32_t DefinitionTable::entry_at(std::size_t offset) const {
  std::uint32_t low = 0, high = entry_count_;  // the last entry whose record starts at or before offset
  while (high - low > 1) {
    const std::uint32_t mid = low + (high - low) / 2;
    if (read_u32(bytes_.get() + entries_ + kEntrySize * mid) <= offset) {
      low = mid;
    } else {
      high = mid;
    }
  }
  return low;
}

std::uint32_t DefinitionTable::by_traditional(std::uint32_t k) const {
  return read_u32(bytes_.get() + traditional_ + 4 * std::size_t{k});
}

namespace {

// The range [first, last) of positions 0..count whose headword starts with prefix, the headwords
// at the positions being sorted.
template <typename Headword>
std::pair<std::uint32_t, std::uint32_t> prefix_range(std::uint32_t count, std::string_view prefix,
                                                     Headword headword) {
  std::uint32_t low = 0, high = count;
  while (low < high) {  // the first headword not below prefix
    const std::uint32_t mid = low + (high - low) / 2;
    if (headword(mid) < prefix)
      low = mid + 1;
    else
      high = mid;
  }
  const std::uint32_t first = low;
  high = count;
  while (low < high) {  // the first headword past the ones that start with prefix
    const std::uint32_t mid = low + (high - low) / 2;
    if (headword(mid).starts_with(prefix))
      low = mid + 1;
    else
      high = mid;
  }
  return {first, low};
}

}  // namespace

std::pair<std::uint32_t, std::uint32_t> DefinitionTable::simplified_range(std::string_view prefix) const {
  // Only the headword is read at each step of the search, not the senses after it.
  return prefix_range(entry_count_, prefix, [&](std::uint32_t i) { return field(record(i), 0); });
}

std::pair<std::uint32_t, std::uint32_t> DefinitionTable::traditional_range(std::string_view prefix) const {
  return prefix_range(entry_count_, prefix,
                      [&](std::uint32_t k) { return field(record(by_traditional(k)), 1); });
}

std::optional<CharacterBuild> DefinitionTable::build_of(char32_t ch) const {
  std::uint32_t low = 0, high = character_count_;
  while (low < high) {
    const std::uint32_t mid = low + (high - low) / 2;
    const unsigned char* c = bytes_.get() + characters_ + kCharacterSize * mid;
    const std::uint32_t code = read_u32(c);
    if (code == ch)
      return CharacterBuild{read_u32(c + 4), static_cast<std::int32_t>(read_u32(c + 8)), read_u32(c + 12)};
    if (code < ch)
      low = mid + 1;
    else
      high = mid;
  }
  return std::nullopt;
}

DefinitionTable parse_definitions(const std::string& path, std::string_view bytes) {
  return DefinitionFileReader::read(path, check_table(path, kDefinitionsKind, bytes));
}

DefinitionTable load_definitions(const std::string& path) {
  return DefinitionFileReader::read(path, open_checked_table(path, kDefinitionsKind));
}

}  // namespace velquor
