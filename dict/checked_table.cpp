// SPDX-License-Identifier: MIT
#include "checked_table.h"

#include <sys/mman.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "file_descriptor.h"
#include "readin.h"

namespace velquor {

namespace {

// CRC-32 with the reflected polynomial 0xEDB88320, eight bytes a step ("slicing by 8"): table k
// gives the CRC of a byte followed by k zero bytes, so eight lookups replace eight dependent steps
// and a large table is checked at start-up in a few milliseconds.
using CrcTables = std::array<std::array<std::uint32_t, 256>, 8>;

constexpr CrcTables make_crc_tables() {
  CrcTables t{};
  for (std::uint32_t byte = 0; byte < 256; ++byte) {
    std::uint32_t crc = byte;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    t[0][byte] = crc;
  }
  for (std::size_t k = 1; k < 8; ++k) {
    for (std::size_t byte = 0; byte < 256; ++byte) {
      t[k][byte] = (t[k - 1][byte] >> 8) ^ t[0][t[k - 1][byte] & 0xFF];
    }
  }
  return t;
}

constexpr CrcTables kCrc = make_crc_tables();

std::uint32_t u32_at(const unsigned char* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
         std::uint32_t{p[3]} << 24;
}

[[noreturn]] void damaged(const std::string& path, const TableKind& kind, const std::string& fault) {
  throw DataFileError(path, "is not a valid " + std::string(kind.name) + ": " + fault);
}

// Checks the header of the size bytes at bytes against kind; they stay alive in the result.
CheckedTable check(const std::string& path, const TableKind& kind, std::shared_ptr<const unsigned char> bytes,
                   std::size_t size) {
  if (size < sizeof(TableHeader)) {
    damaged(path, kind,
            "it has " + std::to_string(size) + " bytes, fewer than its header's " +
                std::to_string(sizeof(TableHeader)));
  }
  TableHeader header;
  std::memcpy(&header, bytes.get(), sizeof header);
  if (std::string_view(header.magic, sizeof header.magic) != kind.magic) {
    damaged(path, kind, "it does not start with " + std::string(kind.magic));
  }
  if (header.format_version.get() != kind.format_version) {
    damaged(path, kind,
            "its format is version " + std::to_string(header.format_version.get()) + ", this program reads " +
                std::to_string(kind.format_version));
  }
  const std::uint64_t payload = size - sizeof(TableHeader);
  if (header.payload_bytes.get() != payload) {
    damaged(path, kind,
            "it is cut or grown: its header announces " + std::to_string(header.payload_bytes.get()) +
                " bytes after the header, the file has " + std::to_string(payload));
  }
  if (header.reserved.get() != 0) damaged(path, kind, "its header's reserved field is not zero");
  if (crc32({bytes.get() + sizeof(TableHeader), payload}) != header.checksum.get()) {
    damaged(path, kind, "its checksum does not match its contents (the file was changed)");
  }
  return CheckedTable(std::move(bytes), size);
}

}  // namespace

std::uint32_t crc32(std::span<const unsigned char> bytes, std::uint32_t crc) {
  crc = ~crc;
  const unsigned char* p = bytes.data();
  std::size_t n = bytes.size();
  for (; n >= 8; n -= 8, p += 8) {
    const std::uint32_t low = crc ^ u32_at(p), high = u32_at(p + 4);
    crc = kCrc[7][low & 0xFF] ^ kCrc[6][(low >> 8) & 0xFF] ^ kCrc[5][(low >> 16) & 0xFF] ^
          kCrc[4][low >> 24] ^ kCrc[3][high & 0xFF] ^ kCrc[2][(high >> 8) & 0xFF] ^
          kCrc[1][(high >> 16) & 0xFF] ^ kCrc[0][high >> 24];
  }
  for (; n > 0; --n, ++p) crc = (crc >> 8) ^ kCrc[0][(crc ^ *p) & 0xFF];
  return ~crc;
}

std::string seal_table(const TableKind& kind, std::string_view payload) {
  TableHeader header{};
  std::memcpy(header.magic, kind.magic.data(), std::min(kind.magic.size(), sizeof header.magic));
  header.format_version.set(kind.format_version);
  header.checksum.set(crc32({reinterpret_cast<const unsigned char*>(payload.data()), payload.size()}));
  header.payload_bytes.set(payload.size());
  std::string file(reinterpret_cast<const char*>(&header), sizeof header);
  file += payload;
  return file;
}

CheckedTable check_table(const std::string& path, const TableKind& kind, std::string_view bytes) {
  std::shared_ptr<unsigned char[]> copy(new unsigned char[bytes.size() + 1]);
  std::memcpy(copy.get(), bytes.data(), bytes.size());
  return check(path, kind, std::shared_ptr<const unsigned char>(copy, copy.get()), bytes.size());
}

CheckedTable open_checked_table(const std::string& path, const TableKind& kind) {
  struct stat st {};
  const FileDescriptor fd = open_data_file(path, st);
  if (!S_ISREG(st.st_mode)) throw DataFileError(path, "is not a regular file");
  const auto size = static_cast<std::size_t>(st.st_size);
  if (size < sizeof(TableHeader)) return check(path, kind, nullptr, size);
  void* map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd.get(), 0);
  if (map == MAP_FAILED) throw DataFileError(path, std::string("cannot be read: ") + std::strerror(errno));
  std::shared_ptr<const unsigned char> bytes(
      static_cast<const unsigned char*>(map),
      [size](const unsigned char* p) { ::munmap(const_cast<unsigned char*>(p), size); });
  return check(path, kind, std::move(bytes), size);
}

}  // namespace velquor
