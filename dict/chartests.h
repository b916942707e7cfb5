// SPDX-License-Identifier: MIT
// The two character tests that tell a table's values from its head characters.
#pragma once

namespace velquor {

// True for the single-byte signs from "0" to "z": digits, Latin letters of both cases and
// : ; < = > ? @ [ \ ] ^ _ `. A run of such signs after a character is that character's value.
constexpr bool ischn(char32_t ch) { return ch >= U'0' && ch <= U'z'; }

// True for the signs from "A" to "z": the Latin letters of both cases and [ \ ] ^ _ `. Pinyin
// search uses it to tell a whole syllable from part of a longer one.
constexpr bool isch(char32_t ch) { return ch >= U'A' && ch <= U'z'; }

// True for the CJK unified ideographs (every extension block) and the compatibility ideographs:
// the characters a polyphone's neighbours are read from. 〇 is not among them.
constexpr bool is_ideograph(char32_t ch) {
  return (ch >= 0x3400 && ch <= 0x4DBF) || (ch >= 0x4E00 && ch <= 0x9FFF) || (ch >= 0xF900 && ch <= 0xFAFF) ||
         (ch >= 0x20000 && ch <= 0x3FFFF);
}

}  // namespace velquor
