// SPDX-License-Identifier: MIT
// A pinyin syllable as people type it, put into the spelling of the pinyin table. The window's
// search page and velquor-cli search both go through it, so they always search alike.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velquor {

// The query the table understands. Surrounding blanks (any Unicode white space) are dropped,
// and full-width forms of ASCII signs, as a Chinese input method in full-width mode types
// them, become ASCII (ｎｉ３ gives ni3). A syllable capitalised as at the start of a sentence
// is searched in lower case (Ni3 and Nǐ give ni3); one in capitals throughout keeps them
// (NI3 stays NI3 and finds nothing).
// A syllable written with tone marks or ü takes the table's spelling: the tone mark becomes a
// tone digit at the end (nǐ gives ni3, ḿ gives m2, ňg gives ng3), ü is written v (lǜ and lü4
// give lv4, nü gives nv, every tone) but u after j, q, x and y (xüe gives xue), and ê is
// written eh (ế gives eh2). Marks may come precomposed or combining. The typed spellings lue
// and nue, with or without a tone digit, become lve and nve. Any other query, ASCII or not
// (two tone marks, a tone mark and a digit, a sign that is no letter), keeps its exact,
// case-sensitive form.
std::u32string syllable_query(std::u32string_view typed);

// Full-width ASCII (U+FF01..U+FF5E), as a Chinese input method in full-width mode types it, in
// its ordinary form: ｎｉ３ is ni3.
std::u32string narrowed(std::u32string_view text);

// The canonical decomposition of text (ǘ is u, a diaeresis, an acute), or nothing when utf8proc
// cannot decompose a code point. Typed pinyin is read from it, its tone marks as combining marks.
std::optional<std::u32string> decomposed(std::u32string_view text);

// The tone (1 to 4) a combining mark of pinyin stands for: macron, acute, caron, grave; 0 for any
// other mark.
int tone_of_mark(char32_t mark);

}  // namespace velquor
