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

}  // namespace velquor
