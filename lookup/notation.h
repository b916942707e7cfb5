// SPDX-License-Identifier: MIT
// A reading written in the notation a conversion asks for.
//
// Readings come as the tables write them: letters, ü as v, ê as eh, then a tone digit (5 for the
// neutral tone): lv4, nve4, ma5, er5. The notations:
//   letters   pinyin, without tone (lv), with the digit (lv4) or with a mark (lǜ);
//   initials  the initial alone: zh for zhuang, empty for yi, wu, yu and the other syllables
//             spelled with y or w, which have none (y and w are spelling, not initials);
//   finals    the full final: zhuang uang, yi i, wu u, yu ü, yuan üan, you iou, wei uei, liu iou,
//             gui uei, lun uen, ju ü, zhi i, er er, ê ê, m m; with the tone digit (uang4) or mark
//             (uàng) when the tones or marks are asked for;
//   first     the first letter of the syllable as spelled: z for zhang (zh, ch and sh give z, c and
//             s), y for yi, w for wu, e for er;
//   zhuyin    ㄓㄨㄤˋ, always with its tone marks (see zhuyin.h).
// ü is written v without tone marks and ü with them, unless the settings say which; with tone
// marks, a v that carries the mark is v with a combining mark (lv̀). A reading that is no syllable
// of Mandarin is written in letters, with its tone only where the notation is letters or finals.
#pragma once

#include <string>
#include <string_view>

#include "lookup.h"

namespace velquor {

// reading written as s asks, into out (its contents replaced, so that a buffer can be reused).
void write_reading(std::u32string_view reading, const ConvertSettings& s, std::u32string& out);

// Whether syllables run together take an apostrophe before a, o and e (xi'an): only pinyin does.
constexpr bool takes_apostrophe(const ConvertSettings& s) { return s.notation == Notation::Letters; }

}  // namespace velquor
