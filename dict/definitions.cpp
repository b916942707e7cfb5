// SPDX-License-Identifier: MIT
// Reads definitions.dat, whose layout dict/definitions_file.h describes.
#include "definitions.h"

#include <sys/mman.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "definitions_file.h"
#include "file_descriptor.h"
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
  DefinitionFileReader(const std::string& path, std::shared_ptr<const unsigned char> bytes, std::size_t size)
      : path_(path), size_(size) {
    t_.bytes_ = std::move(bytes);
  }

  DefinitionTable read() {
    const unsigned char* p = t_.bytes_.get();
    if (size_ < kDefinitionsHeaderSize) {
      fail("is too short for a definitions table: " + std::to_string(size_) + " bytes");
    }
    if (std::memcmp(p, kDefinitionsMagic.data(), kDefinitionsMagic.size()) != 0) {
      fail("is not a definitions table: it does not start with " + std::string(kDefinitionsMagic));
    }
    if (read_u32(p + 8) != kDefinitionsVersion) {
      fail("is a definitions table of version " + std::to_string(read_u32(p + 8)) +
           ", this program reads version " + std::to_string(kDefinitionsVersion));
    }
    const std::uint32_t entries = read_u32(p + 12), characters = read_u32(p + 16);
    const std::uint32_t pool_bytes = read_u32(p + 20), total = read_u32(p + 24);
    const std::uint64_t unpadded = std::uint64_t{kDefinitionsHeaderSize} +
                                   (kEntrySize + 4) * std::uint64_t{entries} +
                                   kCharacterSize * std::uint64_t{characters} + pool_bytes;
    const std::uint64_t expected = (unpadded + 7) / 8 * 8;
    if (total != size_ || expected != size_) {
      fail("is damaged: its sections add up to " + std::to_string(expected) + " bytes, its header says " +
           std::to_string(total) + ", the file has " + std::to_string(size_));
    }
    std::uint64_t stored = read_u32(p + 32) | std::uint64_t{read_u32(p + 36)} << 32;
    if (definitions_checksum(p + kDefinitionsHeaderSize, size_ - kDefinitionsHeaderSize) != stored) {
      fail("is damaged: its checksum does not match its contents");
    }
    t_.entry_count_ = entries;
    t_.character_count_ = characters;
    t_.entries_ = kDefinitionsHeaderSize;
    t_.traditional_ = t_.entries_ + kEntrySize * entries;
    t_.characters_ = t_.traditional_ + 4 * std::size_t{entries};
    t_.pool_ = t_.characters_ + kCharacterSize * characters;
    // The checksum says the file is as its writer made it; these checks keep a file that was made
    // wrong (by hand, or a faulty writer) from sending a lookup outside the file.
    for (std::uint32_t i = 0; i < entries; ++i) {
      const unsigned char* e = p + t_.entries_ + kEntrySize * i;
      const std::uint32_t offset = read_u32(e), length = read_u32(e + 4);
      if (offset > pool_bytes || length > pool_bytes - offset)
        fail("is damaged: entry " + std::to_string(i) + " lies outside the pool");
      if (read_u32(p + t_.traditional_ + 4 * std::size_t{i}) >= entries)
        fail("is damaged: its traditional index points past the entries");
    }
    return std::move(t_);
  }

 private:
  [[noreturn]] void fail(const std::string& reason) { throw DataFileError(path_, reason); }

  const std::string& path_;
  std::size_t size_;
  DefinitionTable t_;
};

RawEntry DefinitionTable::entry(std::uint32_t i) const {
  const unsigned char* e = bytes_.get() + entries_ + kEntrySize * i;
  const std::string_view record(reinterpret_cast<const char*>(bytes_.get()) + pool_ + read_u32(e),
                                read_u32(e + 4));
  return {field(record, 0), field(record, 1), field(record, 2), field(record, 3),
          field(record, 4), field(record, 5), read_u32(e + 8)};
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
  return prefix_range(entry_count_, prefix, [&](std::uint32_t i) { return entry(i).simplified; });
}

std::pair<std::uint32_t, std::uint32_t> DefinitionTable::traditional_range(std::string_view prefix) const {
  return prefix_range(entry_count_, prefix,
                      [&](std::uint32_t k) { return entry(by_traditional(k)).traditional; });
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
  std::shared_ptr<unsigned char[]> copy(new unsigned char[bytes.size() + 1]);
  std::memcpy(copy.get(), bytes.data(), bytes.size());
  return DefinitionFileReader(path, std::shared_ptr<const unsigned char>(copy, copy.get()), bytes.size())
      .read();
}

DefinitionTable load_definitions(const std::string& path) {
  struct stat st {};
  const FileDescriptor fd = open_data_file(path, st);
  if (!S_ISREG(st.st_mode)) throw DataFileError(path, "is not a regular file");
  const auto size = static_cast<std::size_t>(st.st_size);
  if (size < kDefinitionsHeaderSize) return DefinitionFileReader(path, nullptr, size).read();
  void* map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd.get(), 0);
  if (map == MAP_FAILED) throw DataFileError(path, std::string("cannot be read: ") + std::strerror(errno));
  std::shared_ptr<const unsigned char> bytes(
      static_cast<const unsigned char*>(map),
      [size](const unsigned char* q) { ::munmap(const_cast<unsigned char*>(q), size); });
  return DefinitionFileReader(path, std::move(bytes), size).read();
}

}  // namespace velquor
