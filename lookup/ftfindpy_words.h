// SPDX-License-Identifier: MIT
// Word-aware pinyin conversion: the text split into the words of words.dat, each word read by its
// own reading, so 银行 is yin hang although 行 alone is xing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dict/tables.h"
#include "dict/words.h"
#include "lookup.h"
#include "polyphone_model.h"

namespace velquor {

// The text is cut into user-perceived characters, each looked up by its first code point, and
// split into words where the sum of the words' costs is smallest (the most probable split under
// the word frequencies); a character that is no word costs w.unknown_cost(). A word of two
// characters or more gives each character its syllable. A character standing alone is read, in
// this order: by a rule from its neighbours for the commonest polyphones (polyphones.h), by its
// own entry in the words table (its most frequent reading; traditional and rare characters too),
// by its first entry in pytab as ftfindpy reads it; else it is copied, as are the signs from "0"
// to "z", which no word holds. Separator, tones and marks mean what they mean for ftfindpy, one
// piece per user-perceived character, the rest of a cluster following its syllable. Over words
// 银行 and 音乐 and a pytab reading 行 xing2 and 乐 le4, 银行音乐 gives "yin hang yin yue".
// With a model, each ideograph's reading so found is then put to the model (polyphone_model.h),
// whose answer, where it has one, is taken instead.
std::u32string ftfindpy_words(const Tables& t, const WordTable& w, std::u32string_view ft,
                              const ConvertSettings& s, const PolyphoneModel* model = nullptr);

// The split ftfindpy_words reads by: the length of each piece, in order, over keys (one code
// point per user-perceived character). A piece of one is a character standing alone.
std::vector<std::size_t> word_pieces(const WordTable& w, std::u32string_view keys);

}  // namespace velquor
