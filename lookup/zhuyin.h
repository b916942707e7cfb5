// SPDX-License-Identifier: MIT
// Zhuyin (bopomofo, 注音符号), the way Taiwan writes pronunciation, to and from pinyin syllables.
//
// One correspondence serves both directions: each initial is one symbol (b ㄅ, zh ㄓ ...), each
// final a medial ㄧ ㄨ ㄩ and a rhyme (ian ㄧㄢ, iong ㄩㄥ, ong ㄨㄥ, ê ㄝ, er ㄦ); zhi, chi, shi,
// ri, zi, ci and si are their initial alone (ㄓ); the syllabic nasals m, n and ng are ㄇ, ㄋ and ㄫ
// (hm ㄏㄇ, hng ㄏㄫ). The tone follows the syllable as ˊ ˇ ˋ, the first tone unmarked; the neutral
// tone is ˙ before it (˙ㄇㄚ). The r of erhua, written r5 by some tables, is ㄦ without a mark.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velquor {

// The reading in zhuyin with its tone: a syllable as the tables write it (letters, ü as v or ü, ê
// as eh, then a tone digit 1-5, or no digit for no mark): ni3 gives ㄋㄧˇ, zhi1 ㄓ, lve4 ㄌㄩㄝˋ,
// ma5 ˙ㄇㄚ. Writes it into out (cleared first, so a buffer can be reused without allocation) and
// says whether reading was a syllable; out is left empty when it was not.
bool write_zhuyin(std::u32string_view reading, std::u32string& out);
// The same as a new string, empty when reading is not a syllable.
std::u32string zhuyin_of(std::u32string_view reading);

// A syllable read from zhuyin.
struct ZhuyinSyllable {
  std::u32string letters;  // as the tables write it, without tone: ni, lv, zhi, eh
  // 2, 3, 4 or 5 for the marks ˊ ˇ ˋ and ˙; 1 for the rarely written ˉ; 0 for no mark, which
  // written zhuyin reads as the first tone and a search may read as any tone.
  int tone = 0;

  bool operator==(const ZhuyinSyllable&) const = default;
};

// The syllables of a zhuyin text, one after another, blanks between them allowed: ㄋㄧˇㄏㄠˇ gives
// ni 3, hao 3. Without marks the longest syllable is read first (ㄒㄧㄢ is xian, not xi an).
// nullopt when the text holds anything else, or symbols that make no syllable (ㄅㄩ, a mark alone).
std::optional<std::vector<ZhuyinSyllable>> read_zhuyin(std::u32string_view text);

// Whether ch is a zhuyin letter or one of its tone marks, so that a typed query can be told apart
// from pinyin.
bool is_zhuyin_sign(char32_t ch);

}  // namespace velquor
