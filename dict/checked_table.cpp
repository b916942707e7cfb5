// SPDX-License-Identifier: MIT
#include "checked_table.h"

#include <sys/mman.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <memory>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "file_descriptor.h"
#include "readin.h"

namespace velquor {

namespace {

// CRC-32C (Castagnoli: reflected polynomial 0x82F63B78, the CRC of iSCSI, ext4 and SCTP), chosen
// because x86-64 computes it in hardware: a whole words table is checked at start-up in well under a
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

// Checks the header of the size bytes at bytes against kind, and payload_crc(), the CRC-32C of
// everything after the header, against its checksum; the bytes stay alive in the result.
template <typename PayloadCrc>
CheckedTable check(const std::string& path, const TableKind& kind, std::shared_ptr<const unsigned char> bytes,
                   std::size_t size, PayloadCrc payload_crc) {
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
  if (payload_crc() != header.checksum.get()) {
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

// Polynomial arithmetic modulo the CRC polynomial P, in the reflected order the CRC register keeps
// its bits: bit i of a 32-bit value is the coefficient of x^(31-i), so x^0 is 1 << 31.
constexpr std::uint32_t multiply_mod_p(std::uint32_t a, std::uint32_t b) {
  std::uint32_t product = 0;
  for (std::uint32_t bit = 1u << 31; bit != 0; bit >>= 1) {
    if (a & bit) product ^= b;
    b = (b & 1) ? (b >> 1) ^ 0x82F63B78u : b >> 1;  // b times x
  }
  return product;
}

// x^n modulo P, reflected, by squaring.
constexpr std::uint32_t x_to_the_mod_p(std::uint64_t n) {
  std::uint32_t result = 1u << 31, power = 1u << 30;  // x^0, x^1
  for (; n != 0; n >>= 1) {
    if (n & 1) result = multiply_mod_p(result, power);
    power = multiply_mod_p(power, power);
  }
  return result;
}
static_assert(x_to_the_mod_p(8) == 1u << 23 && x_to_the_mod_p(31) == 1u);
static_assert(x_to_the_mod_p(32) == 0x82F63B78u);  // x^32 mod P: P without its x^32 term

// The CRC register (before the final inversion) of a message followed by n zero bytes, from the
// message's: the register times x^(8n) modulo P. A few hundred steps whatever n.
std::uint32_t shift_by_zeros(std::uint32_t crc, std::uint64_t n) {
  return multiply_mod_p(x_to_the_mod_p(8 * n), crc);
}

#if defined(__x86_64__)
// The register c carried through the n bytes at p by the CRC instruction, eight bytes at a time,
// then the CRC: the register inverted.
__attribute__((target("sse4.2"))) inline std::uint32_t crc_instruction_to_end(std::uint64_t c,
                                                                              const unsigned char* p,
                                                                              std::size_t n) {
  for (; n >= 8; n -= 8, p += 8) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    c = _mm_crc32_u64(c, word);
  }
  auto c32 = static_cast<std::uint32_t>(c);
  for (; n > 0; --n, ++p) c32 = _mm_crc32_u8(c32, *p);
  return ~c32;
}

// The SSE 4.2 instruction takes eight bytes as a little-endian number, which is the order the
// reflected CRC reads them in. One instruction waits for the one before it, three cycles, but
// three can run at once on some processors: a long input is read as three parts side by side,
// whose CRCs are then joined (the CRC of a part, moved past the zero bytes of the parts after it,
// adds to theirs).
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
  return crc_instruction_to_end(c, p, n);
}

// Folding with carry-less multiplication (PCLMULQDQ), which has no chain of dependent steps as
// long as the input: 16 bytes loaded little-endian are, in the reflected order, a polynomial of
// degree below 128 whose bit k is the coefficient of x^(127-k). Only the message's value modulo P
// matters to its CRC (the register is the message times x^32 modulo P, with the starting register
// added to its first 32 bits), so a block A = H x^64 + L (H the low 64 bits, L the high) followed
// by D bits can be replaced by A x^D = H x^(D+64) + L x^D, reduced: H (x^(D+63) mod P) times x,
// plus L (x^(D-1) mod P) times x, each below 128 bits and added to the block D bits on. The "times
// x" comes free: a carry-less product of two reflected 64-bit numbers lies one bit short of the
// top of its 128 bits, which is a product times x. A residue mod P (degree below 32) is, as a
// reflected 64-bit number, x_to_the_mod_p(...) << 32.
struct FoldBy {
  std::uint64_t high_half, low_half;  // for H (in the low 64 bits of a block), for L
};
constexpr FoldBy fold_constants(std::uint64_t bits) {
  return {std::uint64_t{x_to_the_mod_p(bits + 63)} << 32, std::uint64_t{x_to_the_mod_p(bits - 1)} << 32};
}
constexpr FoldBy kFold128 = fold_constants(128), kFold512 = fold_constants(512);

__attribute__((target("sse4.2,pclmul"))) inline __m128i fold(__m128i block, __m128i constants, __m128i next) {
  return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(block, constants, 0x00),
                                     _mm_clmulepi64_si128(block, constants, 0x11)),
                       next);
}

__attribute__((target("sse4.2,pclmul"))) inline __m128i load16(const unsigned char* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// The CRC of everything folded into block, and then of the n bytes at p: the block and those bytes
// go through the CRC instruction from a register of 0, which gives the block times x^32 modulo P,
// the CRC of everything before.
__attribute__((target("sse4.2,pclmul"))) std::uint32_t finish_folded(__m128i block, const unsigned char* p,
                                                                     std::size_t n) {
  std::uint64_t c = _mm_crc32_u64(0, static_cast<std::uint64_t>(_mm_cvtsi128_si64(block)));
  c = _mm_crc32_u64(c, static_cast<std::uint64_t>(_mm_extract_epi64(block, 1)));
  return crc_instruction_to_end(c, p, n);
}

// Four blocks that stand side by side, in order, folded into one; then the n bytes at p, 16 a
// step, and the rest through the CRC instruction.
__attribute__((target("sse4.2,pclmul"))) std::uint32_t finish_four(__m128i a0, __m128i a1, __m128i a2,
                                                                   __m128i a3, const unsigned char* p,
                                                                   std::size_t n) {
  const __m128i by128 =
      _mm_set_epi64x(static_cast<long long>(kFold128.low_half), static_cast<long long>(kFold128.high_half));
  __m128i a = fold(fold(fold(a0, by128, a1), by128, a2), by128, a3);
  for (; n >= 16; n -= 16, p += 16) a = fold(a, by128, load16(p));
  return finish_folded(a, p, n);
}

// Needs at least 64 bytes. Four blocks side by side, 64 bytes a step, folded into one, then 16
// bytes a step, then finished by the CRC instruction.
__attribute__((target("sse4.2,pclmul"))) std::uint32_t crc32c_pclmul(std::span<const unsigned char> bytes,
                                                                     std::uint32_t crc) {
  const unsigned char* p = bytes.data();
  std::size_t n = bytes.size();
  const __m128i by512 =
      _mm_set_epi64x(static_cast<long long>(kFold512.low_half), static_cast<long long>(kFold512.high_half));
  __m128i a0 = _mm_xor_si128(load16(p), _mm_cvtsi32_si128(static_cast<int>(~crc)));
  __m128i a1 = load16(p + 16), a2 = load16(p + 32), a3 = load16(p + 48);
  p += 64;
  n -= 64;
  for (; n >= 64; n -= 64, p += 64) {
    a0 = fold(a0, by512, load16(p));
    a1 = fold(a1, by512, load16(p + 16));
    a2 = fold(a2, by512, load16(p + 32));
    a3 = fold(a3, by512, load16(p + 48));
  }
  return finish_four(a0, a1, a2, a3, p, n);
}

// The same folding on 512-bit registers (VPCLMULQDQ with AVX-512): each holds four blocks, which
// are folded alike with the constants repeated in every 128-bit lane. Four registers side by side,
// 256 bytes a step, are folded into one, whose four blocks go on as in crc32c_pclmul. Needs at
// least 256 bytes.
__attribute__((target("sse4.2,pclmul,avx512f,vpclmulqdq"))) inline __m512i fold_wide(__m512i block,
                                                                                     __m512i constants,
                                                                                     __m512i next) {
  return _mm512_ternarylogic_epi64(_mm512_clmulepi64_epi128(block, constants, 0x00),
                                   _mm512_clmulepi64_epi128(block, constants, 0x11), next, 0x96);  // a^b^c
}

constexpr FoldBy kFold2048 = fold_constants(2048);

__attribute__((target("avx512f"))) inline __m512i in_every_lane(const FoldBy& by) {
  const auto high = static_cast<long long>(by.high_half), low = static_cast<long long>(by.low_half);
  return _mm512_set_epi64(low, high, low, high, low, high, low, high);
}

// The k-th block of a, zero-masked: GCC 12 warns of the undefined register the plain extraction
// starts from.
template <int k>
__attribute__((target("avx512f"))) inline __m128i lane(__m512i a) {
  return _mm512_maskz_extracti32x4_epi32(0xF, a, k);
}

__attribute__((target("avx512f"))) inline __m512i load64(const unsigned char* p) {
  return _mm512_loadu_si512(p);
}

__attribute__((target("sse4.2,pclmul,avx512f,vpclmulqdq"))) std::uint32_t crc32c_vpclmul(
    std::span<const unsigned char> bytes, std::uint32_t crc) {
  const unsigned char* p = bytes.data();
  std::size_t n = bytes.size();
  const __m512i by2048 = in_every_lane(kFold2048), by512 = in_every_lane(kFold512);
  __m512i a0 =
      _mm512_xor_si512(load64(p), _mm512_set_epi64(0, 0, 0, 0, 0, 0, 0, static_cast<long long>(~crc)));
  __m512i a1 = load64(p + 64), a2 = load64(p + 128), a3 = load64(p + 192);
  p += 256;
  n -= 256;
  for (; n >= 256; n -= 256, p += 256) {
    a0 = fold_wide(a0, by2048, load64(p));
    a1 = fold_wide(a1, by2048, load64(p + 64));
    a2 = fold_wide(a2, by2048, load64(p + 128));
    a3 = fold_wide(a3, by2048, load64(p + 192));
  }
  const __m512i a = fold_wide(fold_wide(fold_wide(a0, by512, a1), by512, a2), by512, a3);
  return finish_four(lane<0>(a), lane<1>(a), lane<2>(a), lane<3>(a), p, n);
}
#endif

}  // namespace

bool processor_has(CrcWay way) {
#if defined(__x86_64__)
  static const bool sse42 = __builtin_cpu_supports("sse4.2");
  static const bool pclmul = sse42 && __builtin_cpu_supports("pclmul");
  static const bool vpclmul =
      pclmul && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("vpclmulqdq");
  switch (way) {
    case CrcWay::software:
      return true;
    case CrcWay::crc_instruction:
      return sse42;
    case CrcWay::carryless_multiply:
      return pclmul;
    case CrcWay::wide_carryless_multiply:
      return vpclmul;
  }
  return false;
#else
  return way == CrcWay::software;
#endif
}

std::uint32_t crc32c_by(CrcWay way, std::span<const unsigned char> bytes, std::uint32_t crc) {
#if defined(__x86_64__)
  if (way == CrcWay::wide_carryless_multiply && processor_has(way) && bytes.size() >= kCrcWideFoldedFrom) {
    return crc32c_vpclmul(bytes, crc);
  }
  if (way >= CrcWay::carryless_multiply && processor_has(CrcWay::carryless_multiply)) {
    // Below four blocks there is nothing to fold side by side.
    return bytes.size() >= kCrcFoldedFrom ? crc32c_pclmul(bytes, crc) : crc32c_sse42(bytes, crc);
  }
  if (way != CrcWay::software && processor_has(CrcWay::crc_instruction)) return crc32c_sse42(bytes, crc);
#else
  (void)way;
#endif
  return crc32c_software(bytes, crc);
}

std::uint32_t crc32c(std::span<const unsigned char> bytes, std::uint32_t crc) {
  // Folding on 128-bit registers is left out: on the AMD processor it was measured on (family 26)
  // it took twice as long as the CRC instruction in three parts, in a warm cache and in a fresh
  // process alike; on 512-bit registers it takes half as long.
  if (processor_has(CrcWay::wide_carryless_multiply))
    return crc32c_by(CrcWay::wide_carryless_multiply, bytes, crc);
  return crc32c_by(CrcWay::crc_instruction, bytes, crc);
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
  const auto crc = [&] {
    return crc32c({copy.get() + sizeof(TableHeader), bytes.size() - sizeof(TableHeader)});
  };
  return check(path, kind, std::shared_ptr<const unsigned char>(copy, copy.get()), bytes.size(), crc);
}

CheckedTable open_checked_table(const std::string& path, const TableKind& kind) {
  struct stat st {};
  const FileDescriptor fd = open_data_file(path, st);
  if (!S_ISREG(st.st_mode)) throw DataFileError(path, "is not a regular file");
  const auto size = static_cast<std::size_t>(st.st_size);
  const auto cannot_read = [&](int error) {
    throw DataFileError(path, std::string("cannot be read: ") + std::strerror(error));
  };
  if (size < sizeof(TableHeader)) return check(path, kind, nullptr, size, [] { return 0u; });
  // The checksum is taken through the mapping. Read into a buffer instead (pread), the file cost
  // a copy out of the page cache besides: on an Intel host start-up with the words table took 6%
  // longer so, and long texts as long. An AMD host had measured it the other way round, for long
  // texts (about 1% longer through the mapping); start-up was faster through the mapping on both.
  void* map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd.get(), 0);
  if (map == MAP_FAILED) cannot_read(errno);
  std::shared_ptr<const unsigned char> bytes(
      static_cast<const unsigned char*>(map),
      [size](const unsigned char* p) { ::munmap(const_cast<unsigned char*>(p), size); });
  const unsigned char* mapped = bytes.get();
  const auto file_crc = [mapped, size] {
    return crc32c({mapped + sizeof(TableHeader), size - sizeof(TableHeader)});
  };
  return check(path, kind, std::move(bytes), size, file_crc);
}

}  // namespace velquor
