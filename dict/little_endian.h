// SPDX-License-Identifier: MIT
// Unsigned numbers stored little-endian whatever the machine, as fields of the structures that
// describe a compiled table's layout. They are made of bytes only, so a structure built from them
// has no padding and no alignment, and can be laid over a mapped file at any offset.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace velquor {

template <typename Unsigned>
struct LittleEndian {
  unsigned char bytes[sizeof(Unsigned)];

  Unsigned get() const {
    if constexpr (std::endian::native == std::endian::little) {  // one load, as the lookups need
      Unsigned value;
      std::memcpy(&value, bytes, sizeof value);
      return value;
    }
    Unsigned value = 0;
    for (std::size_t k = sizeof(Unsigned); k-- > 0;) value = static_cast<Unsigned>(value << 8 | bytes[k]);
    return value;
  }
  void set(Unsigned value) {
    for (std::size_t k = 0; k < sizeof(Unsigned); ++k) {
      bytes[k] = static_cast<unsigned char>(value >> (8 * k));
    }
  }
};

using LittleU16 = LittleEndian<std::uint16_t>;
using LittleU32 = LittleEndian<std::uint32_t>;
using LittleU64 = LittleEndian<std::uint64_t>;
static_assert(sizeof(LittleU16) == 2 && alignof(LittleU16) == 1);
static_assert(sizeof(LittleU32) == 4 && alignof(LittleU32) == 1);
static_assert(sizeof(LittleU64) == 8 && alignof(LittleU64) == 1);

}  // namespace velquor
