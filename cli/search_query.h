// SPDX-License-Identifier: MIT
// A pinyin search query as people type it, put into the spelling of the pinyin table.
#pragma once

#include <string>
#include <string_view>

namespace velquor::cli {

// The query the table understands. Surrounding blanks (any Unicode white space) are dropped.
// A syllable written with tone marks or ü takes the table's spelling: the tone mark becomes a
// tone digit at the end (nǐ gives ni3, ḿ gives m2, ňg gives ng3), ü is written v (lǜ and lü4
// give lv4, nü gives nv, every tone) but u after j, q, x and y (xüe gives xue), and ê is
// written eh (ế gives eh2). Marks may come precomposed or combining. The typed spellings lue
// and nue, with or without a tone digit, become lve and nve. Any other query, ASCII or not
// (two tone marks, a tone mark and a digit, a sign that is no letter), keeps its exact,
// case-sensitive form: NI3 stays NI3 and finds nothing.
std::u32string search_query(std::u32string_view typed);

}  // namespace velquor::cli
