// SPDX-License-Identifier: MIT
#include "first_index.h"

#include <cstdlib>
#include <new>

#include "chartests.h"

namespace velquor {

namespace {
constexpr std::size_t kBmpSize = BmpSet::kEnd;
// Position 65534 is stored as 65535, the largest value, and later positions go to rest_.
constexpr std::size_t kMaxFlat = UINT16_MAX;  // positions below it fit the flat array (position + 1)
}  // namespace

FirstIndex::FirstIndex(std::u32string_view table)
    : bmp_(static_cast<std::uint16_t*>(std::calloc(kBmpSize, sizeof(std::uint16_t))), std::free) {
  if (!bmp_) throw std::bad_alloc();
  for (std::size_t pos = 0; pos < table.size(); ++pos) {
    const char32_t ch = table[pos];
    if (ischn(ch)) continue;
    // Only the first occurrence is kept: a flat slot is written while it is 0, and try_emplace
    // leaves an existing key alone. A BMP character first seen at position 70000 goes to rest_ and
    // is marked in in_rest_.
    if (ch < kBmpSize && pos < kMaxFlat) {
      if (bmp_[ch] == 0) bmp_[ch] = static_cast<std::uint16_t>(pos + 1);
    } else if (ch >= kBmpSize || bmp_[ch] == 0) {
      rest_.try_emplace(ch, pos);
      in_rest_.insert(ch);
    }
  }
}

std::size_t FirstIndex::find_in_rest(char32_t ch) const {
  const auto it = rest_.find(ch);
  return it == rest_.end() ? npos : it->second;
}

}  // namespace velquor
