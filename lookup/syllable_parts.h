// SPDX-License-Identifier: MIT
// A pinyin syllable taken apart into its initial and its final, and put together again.
//
// The final is the full final of the syllable table, whatever the spelling hides: y and w are
// spelling, not initials (yi, wu and yu have no initial and the finals i, u and ü; ya is ia, yuan
// üan, wei uei); the shortened spellings are written out (liu is l + iou, gui g + uei, lun l + uen);
// after j, q and x the u that stands for ü is ü (ju is j + ü, quan q + üan). zhi, chi, shi, ri, zi,
// ci and si have the final i. The syllabic nasals m, n and ng are finals without an initial, and
// hm and hng have the initial h; ê is a final of its own and er too.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace velquor {

struct SyllableParts {
  std::u32string_view initial;  // b p m f d t n l g k h j q x zh ch sh r z c s, or empty
  std::u32string_view final;    // i u ü ia iou uei üan ... ê er m n ng, ü written ü
};

// The parts of a syllable written without a tone digit, ü written v or ü and ê written eh or ê, as
// the tables and typists write them: zhuang gives zh + uang, you gives + iou, lv and lü give l + ü.
// nullopt for letters that are not a syllable of Mandarin (the list in syllable_parts.cpp).
std::optional<SyllableParts> split_syllable(std::u32string_view letters);

// The syllable spelled as the tables write it (ü as v, ê as eh) from its initial and final: the
// inverse of split_syllable. + iou gives you, l + ü gives lv, zh + i gives zhi; nullopt when the
// two make no syllable of Mandarin.
std::optional<std::u32string> spell_syllable(std::u32string_view initial, std::u32string_view final);

// Every syllable of Mandarin as the tables spell it, without tone, in code point order.
std::span<const std::u32string_view> mandarin_syllables();

}  // namespace velquor
