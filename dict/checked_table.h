// SPDX-License-Identifier: MIT
// The checked container every compiled table lives in: a 32-byte header, then the payload.
//
//   TableHeader {magic, format_version, checksum, payload_bytes, reserved}
//
// magic names the kind of table, format_version its layout; payload_bytes is the length of what
// follows the header, so a cut or grown file is seen before anything is read; checksum is the
// CRC-32C (Castagnoli) of the payload, so a changed byte is seen too. The payload
// starts at offset 32, a multiple of 8, and each kind of table describes its own layout in a header
// of named structures (dict/words_layout.h for the words table).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "little_endian.h"

namespace velquor {

struct TableHeader {
  char magic[8];
  LittleU32 format_version;
  LittleU32 checksum;
  LittleU64 payload_bytes;
  LittleU64 reserved;  // 0
};
static_assert(sizeof(TableHeader) == 32 && alignof(TableHeader) == 1);

// What a reader expects of a table: its magic (exactly 8 bytes), its layout's version, and the words that
// name it in errors ("words table").
struct TableKind {
  std::string_view magic;
  std::uint32_t format_version;
  std::string_view name;
};

// The CRC-32C of bytes, going on from the CRC of what came before them (0 for nothing): in
// hardware where the processor has it (folding on 512-bit registers, else the CRC instruction),
// else in software; every way gives the same numbers.
std::uint32_t crc32c(std::span<const unsigned char> bytes, std::uint32_t crc = 0);
std::uint32_t crc32c_software(std::span<const unsigned char> bytes, std::uint32_t crc = 0);

// The ways crc32c can take, named so that tests and benchmarks can hold them side by side:
// eight bytes a step from tables; the SSE 4.2 CRC instruction, long inputs (from
// kCrcInThreePartsFrom bytes) read as three parts side by side; carry-less multiplication folding
// 64 bytes a step (from kCrcFoldedFrom bytes, shorter ones by the instruction); the same on
// 512-bit registers with AVX-512, 256 bytes a step (from kCrcWideFoldedFrom bytes, shorter ones
// on 128-bit registers). crc32c_by takes way, or where the processor lacks what it needs, the
// nearest way before it in this list that it has.
enum class CrcWay { software, crc_instruction, carryless_multiply, wide_carryless_multiply };
inline constexpr std::size_t kCrcInThreePartsFrom = 768;
inline constexpr std::size_t kCrcFoldedFrom = 64;
inline constexpr std::size_t kCrcWideFoldedFrom = 256;
bool processor_has(CrcWay way);
std::uint32_t crc32c_by(CrcWay way, std::span<const unsigned char> bytes, std::uint32_t crc = 0);

// A table whose header has been checked: its payload, mapped or copied, kept alive by this object.
class CheckedTable {
 public:
  CheckedTable() = default;
  CheckedTable(std::shared_ptr<const unsigned char> bytes, std::size_t size)
      : bytes_(std::move(bytes)), size_(size) {}
  std::span<const unsigned char> payload() const {
    if (!bytes_) return {};
    return {bytes_.get() + sizeof(TableHeader), size_ - sizeof(TableHeader)};
  }
  // Shares the lifetime of the whole file with the pointer given back, for readers that keep
  // pointers into the payload.
  std::shared_ptr<const unsigned char> keep_alive() const { return bytes_; }

 private:
  std::shared_ptr<const unsigned char> bytes_;
  std::size_t size_ = 0;
};

// The whole file of a table of the given kind holding payload: header, then payload.
std::string seal_table(const TableKind& kind, std::string_view payload);

// Maps the file at path and checks its header against kind and the file: magic, version, length
// and checksum. Throws DataFileError (dict/readin.h) naming the path and the fault, in one line,
// when the file cannot be read or fails a check; no payload is ever given back unchecked.
CheckedTable open_checked_table(const std::string& path, const TableKind& kind);

// The same checks over bytes already in memory (a copy is kept); path only names them in errors.
CheckedTable check_table(const std::string& path, const TableKind& kind, std::string_view bytes);

}  // namespace velquor
