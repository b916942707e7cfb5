// SPDX-License-Identifier: MIT
#include "tone_marks.h"

namespace velquor {

namespace {

// The marked forms of each vowel for tones 1 to 4; m and n take combining marks where Unicode
// has no precomposed letter, and so does ê for tones 1 and 3.
struct Marked {
  char32_t base;
  std::u32string_view tones[4];
};

constexpr Marked kMarked[] = {
    {U'a', {U"ā", U"á", U"ǎ", U"à"}},
    {U'e', {U"ē", U"é", U"ě", U"è"}},
    {U'i', {U"ī", U"í", U"ǐ", U"ì"}},
    {U'o', {U"ō", U"ó", U"ǒ", U"ò"}},
    {U'u', {U"ū", U"ú", U"ǔ", U"ù"}},
    {U'ü', {U"ǖ", U"ǘ", U"ǚ", U"ǜ"}},
    {U'ê', {U"ê\u0304", U"ế", U"ê\u030C", U"ề"}},
    {U'm', {U"m\u0304", U"ḿ", U"m\u030C", U"m\u0300"}},
    {U'n', {U"n\u0304", U"ń", U"ň", U"ǹ"}},
};

std::u32string_view marked(char32_t base, int tone) {
  for (const Marked& m : kMarked) {
    if (m.base == base) return m.tones[tone - 1];
  }
  return {};
}

constexpr bool is_vowel(char32_t ch) {
  return ch == U'a' || ch == U'e' || ch == U'i' || ch == U'o' || ch == U'u' || ch == U'ü' || ch == U'ê';
}

// Where the mark goes in letters (already with ü and ê), or npos when nothing can carry it.
std::size_t mark_position(std::u32string_view letters) {
  if (const std::size_t a = letters.find_first_of(U"aeê"); a != std::u32string_view::npos) return a;
  if (const std::size_t ou = letters.find(U"ou"); ou != std::u32string_view::npos) return ou;
  for (std::size_t k = letters.size(); k-- > 0;) {
    if (is_vowel(letters[k])) return k;
  }
  return letters.find_first_of(U"mn");  // a syllabic nasal: m, n, ng, hm, hng
}

}  // namespace

std::u32string with_tone_mark(std::u32string_view reading) {
  const std::u32string same(reading);
  if (reading.size() < 2) return same;
  const char32_t digit = reading.back();
  if (digit < U'1' || digit > U'5') return same;
  std::u32string letters(reading.substr(0, reading.size() - 1));
  for (char32_t& ch : letters) {
    if (ch < U'a' || ch > U'z') return same;
    if (ch == U'v') ch = U'ü';
  }
  if (letters == U"eh") letters = U"ê";
  if (letters == U"r" && digit == U'5') return letters;  // the r of erhua, in the neutral tone
  const std::size_t at = mark_position(letters);
  if (at == std::u32string::npos) return same;
  if (digit == U'5') return letters;
  return letters.replace(at, 1, marked(letters[at], static_cast<int>(digit - U'0')));
}

}  // namespace velquor
