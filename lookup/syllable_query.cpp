// SPDX-License-Identifier: MIT
#include "syllable_query.h"

#include <utf8proc.h>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace velquor {

namespace {

bool is_blank(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

std::u32string_view trimmed(std::u32string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

bool is_letter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
bool is_tone_digit(char32_t c) { return c >= U'1' && c <= U'5'; }
char32_t lower(char32_t c) { return c >= U'A' && c <= U'Z' ? c + (U'a' - U'A') : c; }

constexpr char32_t kDiaeresis = 0x0308;   // ü
constexpr char32_t kCircumflex = 0x0302;  // ê

bool is_combining_mark(char32_t c) { return c >= 0x0300 && c <= 0x036F; }

// lue and nue, typed for lüe and nüe, in the table's spelling lve and nve. letters is a syllable
// without its tone.
void respell_typed(std::u32string& letters) {
  if (letters.size() == 3 && (letters[0] == U'l' || letters[0] == U'n') && letters.substr(1) == U"ue") {
    letters[1] = U'v';
  }
}

// One syllable written with marks, in the table's spelling; nothing when the text is no such
// syllable: letters, each followed by its marks, then an optional tone digit, one tone at most.
std::optional<std::u32string> from_marks(std::u32string_view text) {
  const std::optional<std::u32string> d = decomposed(text);
  if (!d) return std::nullopt;
  std::u32string letters;
  char32_t tone = 0;  // the tone digit, from a mark or written
  for (std::size_t i = 0; i < d->size();) {
    const char32_t base = (*d)[i++];
    if (is_tone_digit(base) && i == d->size() && tone == 0 && !letters.empty()) {
      tone = base;
      break;
    }
    if (!is_letter(base)) return std::nullopt;
    bool diaeresis = false, circumflex = false;
    for (; i < d->size() && is_combining_mark((*d)[i]); ++i) {
      const char32_t mark = (*d)[i];
      if (const int mark_tone = tone_of_mark(mark)) {
        const char32_t t = U'0' + static_cast<char32_t>(mark_tone);
        if (tone != 0) return std::nullopt;
        tone = t;
      } else if (mark == kDiaeresis && lower(base) == U'u' && !diaeresis) {
        diaeresis = true;
      } else if (mark == kCircumflex && lower(base) == U'e' && !circumflex) {
        circumflex = true;
      } else {
        return std::nullopt;
      }
    }
    if (diaeresis) {
      // After j, q, x and y pinyin writes ü as u; elsewhere the table writes it v.
      const bool written_u = !letters.empty() && std::u32string_view(U"jqxy").find(lower(letters.back())) !=
                                                     std::u32string_view::npos;
      letters.push_back(written_u ? base : base == U'U' ? U'V' : U'v');
    } else if (circumflex) {
      letters.push_back(base);
      letters.push_back(base == U'E' ? U'H' : U'h');
    } else {
      letters.push_back(base);
    }
  }
  if (letters.empty()) return std::nullopt;
  if (tone != 0) letters.push_back(tone);
  return letters;
}

bool is_upper(char32_t c) { return c >= U'A' && c <= U'Z'; }

// A syllable capitalised as the first word of a sentence (Ni3, Lve4) in lower case; one in
// capitals throughout (NI3) keeps them, as does anything that is not letters and a tone digit.
void lower_capitalised(std::u32string& query) {
  std::u32string_view letters(query);
  if (!letters.empty() && is_tone_digit(letters.back())) letters.remove_suffix(1);
  if (letters.empty() || !is_upper(letters.front())) return;
  if (!std::all_of(letters.begin(), letters.end(), is_letter)) return;
  if (std::any_of(letters.begin() + 1, letters.end(), is_upper)) return;
  query[0] = lower(query[0]);
}

bool is_ascii(std::u32string_view s) {
  return std::all_of(s.begin(), s.end(), [](char32_t c) { return c < 0x80; });
}

// The last changes every syllable gets: capitals as at a sentence's start, then the typed
// spellings lue and nue, the tone digit kept in place.
std::u32string respelled(std::u32string query) {
  lower_capitalised(query);
  const bool digit = !query.empty() && is_tone_digit(query.back());
  const char32_t tone = digit ? query.back() : 0;
  if (digit) query.pop_back();
  respell_typed(query);
  if (digit) query.push_back(tone);
  return query;
}

}  // namespace

std::u32string narrowed(std::u32string_view text) {
  std::u32string out(text);
  for (char32_t& c : out) {
    if (c >= 0xFF01 && c <= 0xFF5E) c -= 0xFF01 - 0x21;
  }
  return out;
}

std::optional<std::u32string> decomposed(std::u32string_view text) {
  std::u32string out;
  for (const char32_t c : text) {
    std::array<utf8proc_int32_t, 8> parts{};
    const utf8proc_ssize_t n = utf8proc_decompose_char(static_cast<utf8proc_int32_t>(c), parts.data(),
                                                       parts.size(), UTF8PROC_DECOMPOSE, nullptr);
    if (n < 0 || static_cast<std::size_t>(n) > parts.size()) return std::nullopt;
    for (utf8proc_ssize_t i = 0; i < n; ++i)
      out.push_back(static_cast<char32_t>(parts[static_cast<std::size_t>(i)]));
  }
  return out;
}

int tone_of_mark(char32_t mark) {
  switch (mark) {
    case 0x0304:
      return 1;  // macron: ā
    case 0x0301:
      return 2;  // acute: á
    case 0x030C:
      return 3;  // caron: ǎ
    case 0x0300:
      return 4;  // grave: à
    default:
      return 0;
  }
}

std::u32string syllable_query(std::u32string_view typed) {
  const std::u32string narrow = narrowed(typed);
  const std::u32string_view query = trimmed(narrow);
  // An ASCII query changes only by the last respelling; anything else is searched as it is.
  if (is_ascii(query)) return respelled(std::u32string(query));
  if (std::optional<std::u32string> syllable = from_marks(query)) return respelled(std::move(*syllable));
  return std::u32string(query);
}

}  // namespace velquor
