// SPDX-License-Identifier: MIT
#include "notation.h"

#include <optional>

#include "syllable_parts.h"
#include "tone_marks.h"
#include "zhuyin.h"

namespace velquor {

namespace {

// The combining marks of the four tones, for a v that carries one.
constexpr std::u32string_view kCombining[] = {U"\u0304", U"\u0301", U"\u030C", U"\u0300"};
constexpr std::u32string_view kMarkedU[] = {U"ǖ", U"ǘ", U"ǚ", U"ǜ"};

constexpr bool is_tone_digit(char32_t ch) { return ch >= U'1' && ch <= U'5'; }

// ü (marked or not) written v, in place.
void umlaut_as_v(std::u32string& text) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == U'ü') {
      text[at] = U'v';
      continue;
    }
    for (std::size_t tone = 0; tone < 4; ++tone) {
      if (text[at] == kMarkedU[tone][0]) {
        text[at] = U'v';
        text.insert(at + 1, kCombining[tone]);
        break;
      }
    }
  }
}

void replace_all(std::u32string& text, char32_t from, char32_t to) {
  for (char32_t& ch : text) {
    if (ch == from) ch = to;
  }
}

// The letters in out (ü written v, ê eh) given the tone the settings ask for, in place.
void add_tone(char32_t digit, const ConvertSettings& s, std::u32string& out) {
  if (s.marks && digit != 0) {
    out += digit;
    out = with_tone_mark(out);
    if (s.umlaut == Umlaut::V) umlaut_as_v(out);
    return;
  }
  if (s.tones && digit != 0) out += digit;
  if (s.umlaut == Umlaut::U || (s.marks && s.umlaut == Umlaut::Usual)) replace_all(out, U'v', U'ü');
}

void write_letters(std::u32string_view letters, char32_t digit, const ConvertSettings& s,
                   std::u32string& out) {
  out = letters;
  add_tone(digit, s, out);
}

// The final as the tables would spell it, into out: ü as v, ê as eh, so that it takes a tone mark
// as a syllable does.
void spell_final(std::u32string_view final, std::u32string& out) {
  out.clear();
  for (const char32_t ch : final) {
    if (ch == U'ü') {
      out += U'v';
    } else if (ch == U'ê') {
      out += U"eh";
    } else {
      out += ch;
    }
  }
}

}  // namespace

void write_reading(std::u32string_view reading, const ConvertSettings& s, std::u32string& out) {
  char32_t digit = 0;
  std::u32string_view letters = reading;
  if (!letters.empty() && is_tone_digit(letters.back())) {
    digit = letters.back();
    letters.remove_suffix(1);
  }
  const bool by_parts =
      s.notation == Notation::Initials || s.notation == Notation::Finals || s.notation == Notation::First;
  const std::optional<SyllableParts> parts = by_parts ? split_syllable(letters) : std::nullopt;
  const bool erhua = letters == U"r";  // the r of erhua, a sound but no syllable
  switch (s.notation) {
    case Notation::Initials:
      if (parts) {
        out = parts->initial;
        return;
      }
      if (erhua) {
        out.clear();
        return;
      }
      break;
    case Notation::Finals:
      if (!parts) break;
      if (parts->final != U"ê") {
        spell_final(parts->final, out);
        add_tone(digit, s, out);
      } else if (s.marks && digit != 0) {
        out = with_tone_mark(std::u32string(U"eh") + digit);  // the tables spell ê eh
      } else {
        out = U"ê";
        if (s.tones && digit != 0) out += digit;
      }
      return;
    case Notation::First:
      if (parts || erhua) {
        out = letters.substr(0, 1);
        return;
      }
      break;
    case Notation::Zhuyin:
      if (write_zhuyin(reading, out)) return;
      break;
    case Notation::Letters:
      break;
  }
  // A reading that is no syllable is written in letters, without tone where the notation writes
  // none in letters.
  if (s.notation == Notation::Initials || s.notation == Notation::First || s.notation == Notation::Zhuyin) {
    write_letters(letters, 0, s, out);
    return;
  }
  // Pinyin in letters.
  if (s.umlaut == Umlaut::Usual) {
    if (s.marks) {
      out = with_tone_mark(reading);
    } else {
      out = s.tones ? reading : letters;
    }
    return;
  }
  write_letters(letters, digit, s, out);
}

}  // namespace velquor
