// SPDX-License-Identifier: MIT
// Where each character first occurs in a table, built once when the tables are loaded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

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
  // index. 32-bit entries keep the array within a fast cache; positions beyond them go to the map.
  // It comes zeroed from the system, not written: the pages of the planes no table uses are then
  // never touched, and each page first touched costs a fault that start-up waits for.
  std::shared_ptr<std::uint32_t[]> bmp_;
  std::unordered_map<char32_t, std::size_t> rest_;  // characters above the BMP, or first seen past 2^32
};

}  // namespace velquor
