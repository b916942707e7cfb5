// SPDX-License-Identifier: MIT
// A reading as the tables write it (letters and a tone digit, zhong1, or letters alone) packed
// into one number, by which the notations and the syllables' parts look up what they have worked
// out for it before.
#pragma once

#include <cstdint>
#include <string_view>

namespace velquor {

// The reading's code points, one byte each, in one number; 0 when it is longer than any syllable
// (eight code points) or holds anything but ASCII.
inline std::uint64_t packed_reading(std::u32string_view reading) {
  if (reading.empty() || reading.size() > 8) return 0;
  std::uint64_t key = 0;
  for (const char32_t ch : reading) {
    if (ch == 0 || ch > 0x7F) return 0;
    key = key << 8 | ch;
  }
  return key;
}

}  // namespace velquor
