// SPDX-License-Identifier: MIT
#include "graphemes.h"

#include <utf8proc.h>

namespace velquor {

namespace {

// No rule of UAX #29 joins two of these, which make up nearly all of a Chinese text: printable
// ASCII, the CJK unified ideographs of the basic block and extension A, Chinese punctuation (the
// CJK symbols up to the Hangzhou numerals, before the combining tone marks U+302A-302F; the
// full-width forms of ASCII; dashes, quotation marks and the ellipsis) and box drawing. None is a
// mark that joins the sign before it, nor a sign that joins the one after it (a prefix, a control,
// a joiner, a regional indicator, a Hangul jamo): between two of them a cluster ends without
// asking the Unicode tables.
constexpr bool always_stands_alone(char32_t ch) {
  return (ch >= 0x20 && ch <= 0x7E) || (ch >= 0x4E00 && ch <= 0x9FFF) || (ch >= 0x3400 && ch <= 0x4DBF) ||
         (ch >= 0x3000 && ch <= 0x3029) || (ch >= 0xFF01 && ch <= 0xFF5E) || (ch >= 0x2010 && ch <= 0x2027) ||
         (ch >= 0x2500 && ch <= 0x257F);
}

constexpr char32_t kLastCodePoint = 0x10FFFF;

}  // namespace

std::size_t cluster_end(std::u32string_view text, std::size_t pos) {
  std::size_t end = pos + 1;
  utf8proc_int32_t state = 0;
  for (; end < text.size(); ++end) {
    const char32_t before = text[end - 1], after = text[end];
    if (always_stands_alone(before) && always_stands_alone(after)) break;
    // Values beyond Unicode are no characters at all: each stands alone.
    if (before > kLastCodePoint || after > kLastCodePoint) break;
    if (utf8proc_grapheme_break_stateful(static_cast<utf8proc_int32_t>(before),
                                         static_cast<utf8proc_int32_t>(after), &state)) {
      break;
    }
  }
  return end;
}

std::size_t last_cluster_start(std::u32string_view text) {
  std::size_t start = 0;
  for (std::size_t end; start < text.size() && (end = cluster_end(text, start)) < text.size();) start = end;
  return start;
}

}  // namespace velquor
