// SPDX-License-Identifier: MIT
#include "checked_table.h"

#include <sys/mman.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#if defined(__x86_64__)
#include <nmmintrin.h>
#endif

#include "file_descriptor.h"
#include "readin.h"

namespace velquor {

namespace {

// CRC-32C (Castagnoli: reflected polynomial 0x82F63B78, the CRC of iSCSI, ext4 and SCTP), chosen
// because x86-64 computes it in hardware: a whole words table is checked at start-up in about a
// millisecond. Elsewhere, eight bytes a step in software ("slicing by 8"): table k gives the CRC
// of a byte followed by k zero bytes, so eight lookups replace eight dependent steps.
using CrcTables = std::array<std::array<std::uint32_t, 256>, 8>;

constexpr CrcTables make_crc_tables() {
  CrcTables t{};
  for (std::uint32_t byte = 0; byte < 256; ++byte) {
    std::uint32_t crc = byte;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? (crc >> 1) ^ 0x82F63B78u : crc >> 1;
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
  if (crc32c({bytes.get() + sizeof(TableHeader), payload}) != header.checksum.get()) {
    damaged(path, kind, "its checksum does not match its contents (the file was changed)");
  }
  return CheckedTable(std::move(bytes), size);
}

}  // namespace

std::uint32_t crc32c_software(std::span<const unsigned char> bytes, std::uint32_t crc) {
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

namespace {

// The CRC register (before the final inversion) of a message followed by n zero bytes, from the
// message's: multiplying by x^(8n) modulo the polynomial, in the reflected order the CRC keeps its
// bits, by squaring. A few hundred steps whatever n.
std::uint32_t multiply_mod_p(std::uint32_t a, std::uint32_t b) {
  std::uint32_t product = 0;
  for (std::uint32_t bit = 1u << 31; bit != 0; bit >>= 1) {
    if (a & bit) product ^= b;
    b = (b & 1) ? (b >> 1) ^ 0x82F63B78u : b >> 1;
  }
  return product;
}

std::uint32_t shift_by_zeros(std::uint32_t crc, std::uint64_t n) {
  std::uint32_t power = 1u << 23;  // x^8: one zero byte
  for (; n != 0; n >>= 1) {
    if (n & 1) crc = multiply_mod_p(power, crc);
    power = multiply_mod_p(power, power);
  }
  return crc;
}

#if defined(__x86_64__)
// The SSE 4.2 instruction takes eight bytes as a little-endian number, which is the order the
// reflected CRC reads them in. One instruction waits for the one before it, three cycles, but
// three can run at once: a long input is read as three parts side by side, whose CRCs are then
// joined (the CRC of a part, moved past the zero bytes of the parts after it, adds to theirs).
__attribute__((target("sse4.2"))) std::uint32_t crc32c_sse42(std::span<const unsigned char> bytes,
                                                             std::uint32_t crc) {
  std::uint64_t c = ~crc;
  const unsigned char* p = bytes.data();
  std::size_t n = bytes.size();
  if (n >= kCrcInThreePartsFrom) {
    const std::size_t part = n / 24 * 8;
    std::uint64_t c1 = 0, c2 = 0;
    for (std::size_t k = 0; k < part; k += 8) {
      std::uint64_t w0, w1, w2;
      std::memcpy(&w0, p + k, 8);
      std::memcpy(&w1, p + part + k, 8);
      std::memcpy(&w2, p + 2 * part + k, 8);
      c = _mm_crc32_u64(c, w0);
      c1 = _mm_crc32_u64(c1, w1);
      c2 = _mm_crc32_u64(c2, w2);
    }
    c = shift_by_zeros(static_cast<std::uint32_t>(c), 2 * part) ^
        shift_by_zeros(static_cast<std::uint32_t>(c1), part) ^ static_cast<std::uint32_t>(c2);
    p += 3 * part;
    n -= 3 * part;
  }
  for (; n >= 8; n -= 8, p += 8) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    c = _mm_crc32_u64(c, word);
  }
  auto c32 = static_cast<std::uint32_t>(c);
  for (; n > 0; --n, ++p) c32 = _mm_crc32_u8(c32, *p);
  return ~c32;
}

bool has_sse42() {
  static const bool has = __builtin_cpu_supports("sse4.2");
  return has;
}
#endif

}  // namespace

std::uint32_t crc32c(std::span<const unsigned char> bytes, std::uint32_t crc) {
#if defined(__x86_64__)
  if (has_sse42()) return crc32c_sse42(bytes, crc);
#endif
  return crc32c_software(bytes, crc);
}

std::string seal_table(const TableKind& kind, std::string_view payload) {
  TableHeader header{};
  std::memcpy(header.magic, kind.magic.data(), std::min(kind.magic.size(), sizeof header.magic));
  header.format_version.set(kind.format_version);
  header.checksum.set(crc32c({reinterpret_cast<const unsigned char*>(payload.data()), payload.size()}));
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
