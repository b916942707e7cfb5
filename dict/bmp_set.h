// SPDX-License-Identifier: MIT
// A set of characters of the Basic Multilingual Plane, a bit each: whether a character is in it
// takes one look, where ranges, a search or a hash would take several.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace velquor {

class BmpSet {
 public:
  static constexpr char32_t kEnd = 0x10000;  // a character past the BMP is in no set
  static constexpr std::size_t kWords = kEnd / 64;

  constexpr void insert(char32_t ch) {
    if (ch < kEnd) words_[ch / 64] |= bit(ch);
  }
  constexpr bool contains(char32_t ch) const { return ch < kEnd && (words_[ch / 64] & bit(ch)) != 0; }
  // Bit b of word k stands for character 64k + b.
  constexpr std::uint64_t word(std::size_t k) const { return words_[k]; }
  // How many members come before ch (in the BMP) among the characters of its word.
  constexpr std::uint32_t members_before_in_word(char32_t ch) const {
    return static_cast<std::uint32_t>(std::popcount(words_[ch / 64] & (bit(ch) - 1)));
  }

 private:
  static constexpr std::uint64_t bit(char32_t ch) { return std::uint64_t{1} << (ch % 64); }
  std::array<std::uint64_t, kWords> words_{};
};

}  // namespace velquor
