// SPDX-License-Identifier: MIT
#include "first_index.h"

#include "chartests.h"

namespace velquor {

namespace {
constexpr std::size_t kBmpSize = 0x10000;
}

FirstIndex::FirstIndex(std::u32string_view table) : bmp_(kBmpSize, 0) {
  for (std::size_t pos = 0; pos < table.size(); ++pos) {
    const char32_t ch = table[pos];
    if (ischn(ch)) continue;
    if (ch < kBmpSize) {
      if (bmp_[ch] == 0) bmp_[ch] = pos + 1;
    } else {
      astral_.try_emplace(ch, pos);
    }
  }
}

std::size_t FirstIndex::find(char32_t ch) const {
  if (ischn(ch)) return npos;
  if (ch < kBmpSize) {
    if (bmp_.empty() || bmp_[ch] == 0) return npos;
    return bmp_[ch] - 1;
  }
  const auto it = astral_.find(ch);
  return it == astral_.end() ? npos : it->second;
}

}  // namespace velquor
