// SPDX-License-Identifier: MIT
// The character tests of the tables and lookups, each defined once.
#pragma once

namespace velquor {

// True for the single-byte signs from "0" to "z": digits, Latin letters of both cases and
// : ; < = > ? @ [ \ ] ^ _ `. A run of such signs after a character is that character's value.
constexpr bool ischn(char32_t ch) { return ch >= U'0' && ch <= U'z'; }

// True for the signs from "A" to "z": the Latin letters of both cases and [ \ ] ^ _ `. Pinyin
// search uses it to tell a whole syllable from part of a longer one.
constexpr bool isch(char32_t ch) { return ch >= U'A' && ch <= U'z'; }

// True for the ideographs a word or a rule may hold: the CJK Unified Ideographs and their
// extensions A to H (U+3400-4DBF, U+4E00-9FFF, planes 2 and 3), the compatibility ideographs
// (U+F900-FAFF), and U+3007 〇, the ideographic zero written in numbers (二〇二四), which Unicode
// counts as an ideograph too: 〇得 and 他得 read 得 alike. The words generator, tools/mkwords.py,
// holds the same test for the words it accepts.
constexpr bool is_ideograph(char32_t ch) {
  return (ch >= 0x3400 && ch <= 0x4DBF) || (ch >= 0x4E00 && ch <= 0x9FFF) || (ch >= 0xF900 && ch <= 0xFAFF) ||
         (ch >= 0x20000 && ch <= 0x3FFFF) || ch == 0x3007;
}

}  // namespace velquor
