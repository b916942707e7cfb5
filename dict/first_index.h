// SPDX-License-Identifier: MIT
// Where each character first occurs in a table, built once when the tables are loaded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "bmp_set.h"

namespace velquor {

// Maps a character that can head an entry (any character failing ischn) to the position, counted
// from 0, of its first occurrence in the table. Characters passing ischn are never indexed: they
// only ever stand inside a value, so looking them up would return a fragment of another entry.
class FirstIndex {
 public:
  static constexpr std::size_t npos = std::u32string_view::npos;

  FirstIndex() = default;
  explicit FirstIndex(std::u32string_view table);

  // Position of the first occurrence of ch, or npos when ch heads no entry.
  std::size_t find(char32_t ch) const;

 private:
  // The Basic Multilingual Plane in a flat array (position + 1; 0 = absent), null for an empty
  // index. 16-bit entries: they hold all but the last few thousand positions of the data file's
  // longest table (pytab), and half the array is half the pages touched, each a fault that
  // start-up waits for; positions beyond go to the map. It comes zeroed from the system, not
  // written, so the pages of the planes no table uses are never touched.
  std::shared_ptr<std::uint16_t[]> bmp_;
  std::unordered_map<char32_t, std::size_t> rest_;  // above the BMP, or first seen past the array
  BmpSet in_rest_;                                  // the characters of the BMP that rest_ holds

  std::size_t find_in_rest(char32_t ch) const;
};

// Inline: a text asks it of most of its characters. A character of the BMP, most of every text,
// is told by the array, or by one look in in_rest_ when the array does not hold it (the spaces and
// punctuation of a text): only what the map holds is looked for there. The signs from 0 to z are
// never indexed, so neither holds them.
inline std::size_t FirstIndex::find(char32_t ch) const {
  if (ch < BmpSet::kEnd) {
    if (!bmp_) return npos;
    if (const std::uint16_t at = bmp_[ch]; at != 0) return at - std::size_t{1};
    if (!in_rest_.contains(ch)) return npos;
  }
  return find_in_rest(ch);
}

}  // namespace velquor
