// SPDX-License-Identifier: MIT
// The syllables of standard Mandarin as Hanyu Pinyin spells them, and pinyin as people write it
// (tone digits or tone marks, ü written v, u: or ü) put into the spelling the tables use: lower-case
// letters, ü as v, the tone as a digit 1 to 5 at the end (lv4, hang2, ma5).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace velquor {

// Whether letters, without a tone, is a syllable of Mandarin in the tables' spelling: hang, lv,
// lve, er, and the interjections m, n, ng, hm, hng and eh (ê).
bool is_pinyin_syllable(std::string_view letters);

// Every such syllable, without tone, in byte order: the one list of Mandarin's syllables that the
// notations, zhuyin and the readers of written pinyin all check against.
std::span<const std::string_view> pinyin_syllables();

// One written syllable in the tables' spelling, or nullopt when it is none. The tone is a digit
// 1 to 5 at the end, or a mark on a vowel (precomposed or combining; ḿ, ň and ǹ on the nasals, ế
// and ề on ê), or absent for the neutral tone: hang2, háng and hang5 / hang give hang2, hang2 and
// hang5. ü may be written ü, v or u: (lü4, lv4, lu:4, lǜ give lv4), and after j, q, x and y it is
// spelt u (xüe gives xue); lue and nue are taken for lüe and nüe. Capitals count as small letters
// (Háng). A mark and a digit together, two marks, or letters that spell no syllable give nullopt.
std::optional<std::string> table_syllable(std::u32string_view written);

}  // namespace velquor
