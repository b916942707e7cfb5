// SPDX-License-Identifier: MIT
// Pinyin with tone marks: the reading ni3 written nǐ.
#pragma once

#include <string>
#include <string_view>

namespace velquor {

// A reading of lower-case letters and a tone digit (1-4, 5 for the neutral tone), as the tables
// write it, with the tone as a mark: ni3 gives nǐ, lv4 lǜ (v is ü), de5 de (the neutral tone is
// unmarked). The mark goes on a or e, on the o of ou, otherwise on the last vowel (liù, guǐ); the
// syllabic nasals take it on m or n (m2 ḿ, ng3 ňg, hng4 hǹg); eh, the table's spelling of ê,
// becomes ê with the mark (eh2 ế); the r of erhua, r5, is r. A run that is not such a reading (no tone digit,
// a capital, no vowel or nasal) is given back as it is.
std::u32string with_tone_mark(std::u32string_view reading);
// The same, written into out (what it held is replaced): a converter that marks every syllable
// of a text keeps one string's room for them all, where each new string cost an allocation.
// reading must not lie in out.
void write_tone_mark(std::u32string_view reading, std::u32string& out);

}  // namespace velquor
