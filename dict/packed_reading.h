// SPDX-License-Identifier: MIT
// A reading as the tables write it (letters and a tone digit, zhong1, or letters alone) packed
// into one number, by which the list of syllables is searched, and the notations and the
// syllables' parts look up what they have worked out for it before.
#pragma once

#include <cstdint>
#include <string_view>

namespace velquor {

// The reading's code points, one byte each, in one number; 0 when it is longer than any syllable
// (eight code points) or holds anything but ASCII. Distinct readings give distinct numbers.
template <typename Char>
constexpr std::uint64_t packed_reading(std::basic_string_view<Char> reading) {
  if (reading.empty() || reading.size() > 8) return 0;
  std::uint64_t key = 0;
  for (const Char ch : reading) {
    const auto code = static_cast<std::uint32_t>(ch);  // a char above 0x7F is negative: refused too
    if (code == 0 || code > 0x7F) return 0;
    key = key << 8 | code;
  }
  return key;
}

inline std::uint64_t packed_reading(std::u32string_view reading) { return packed_reading<char32_t>(reading); }

}  // namespace velquor
