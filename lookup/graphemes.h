// SPDX-License-Identifier: MIT
// User-perceived characters: Unicode's extended grapheme clusters (UAX #29), found with utf8proc.
// A lookup that joins its pieces with a separator keeps each such character whole, so the
// separator never cuts 👍🏽 (a thumb and a skin tone), a family joined by zero-width joiners, a flag
// of two regional indicators, or an e and its combining acute accent.
#pragma once

#include <cstddef>
#include <string_view>

#include "dict/bmp_set.h"

namespace velquor {

// No rule of UAX #29 joins two of these, which make up nearly all of a Chinese text: the line
// feed (which only a carriage return before it joins, and that is not one of them), printable
// ASCII, the CJK unified ideographs of the basic block and extension A, Chinese punctuation (the
// CJK symbols up to the Hangzhou numerals, before the combining tone marks U+302A-302F; the
// full-width forms of ASCII; dashes, quotation marks and the ellipsis) and box drawing. None is a
// mark that joins the sign before it, nor a sign that joins the one after it (a prefix, a control,
// a joiner, a regional indicator, a Hangul jamo): between two of them a cluster ends without
// asking the Unicode tables.
constexpr bool always_stands_alone(char32_t ch) {
  return ch == 0x0A || (ch >= 0x20 && ch <= 0x7E) || (ch >= 0x4E00 && ch <= 0x9FFF) ||
         (ch >= 0x3400 && ch <= 0x4DBF) || (ch >= 0x3000 && ch <= 0x3029) || (ch >= 0xFF01 && ch <= 0xFF5E) ||
         (ch >= 0x2010 && ch <= 0x2027) || (ch >= 0x2500 && ch <= 0x257F);
}

// The end of the cluster that starts at pos (pos < text.size()): the position just after its last
// code point. Over U"a\u0301b", the cluster at 0 ends at 2 and the one at 2 ends at 3. pos must
// itself be the start of a cluster (0, or an end returned before), since regional indicators are
// paired from the start of their run.
std::size_t cluster_end(std::u32string_view text, std::size_t pos);

// A user-perceived character of a text: the tables look it up by its first code point, key; what
// the text joins to that code point (a variation selector, a combining mark, a skin tone) follows
// the answer in the same piece, and a character the tables lack is copied whole.
struct UserCharacter {
  char32_t key;
  std::u32string_view whole;
  std::u32string_view joined() const { return whole.substr(1); }
};

// always_stands_alone for the BMP, worked out while compiling: one look where the ranges take up
// to fourteen comparisons.
inline constexpr BmpSet kStandsAlone = [] {
  BmpSet alone;
  for (char32_t ch = 0; ch < BmpSet::kEnd; ++ch) {
    if (always_stands_alone(ch)) alone.insert(ch);
  }
  return alone;
}();

// The one walk over a text's user-perceived characters that every lookup makes: visit is called
// with each, in order.
template <typename Visit>
void for_each_character(std::u32string_view text, Visit&& visit) {
  const std::size_t n = text.size();
  const auto visit_alone = [&](std::size_t k) {
    visit(UserCharacter{text[k], std::u32string_view(text.data() + k, 1)});
  };
  for (std::size_t start = 0; start < n;) {
    if (kStandsAlone.contains(text[start])) {
      // A run of signs that always stand alone, the usual case: each ends its cluster when the
      // next stands alone too, without a call. The run's last one may take what follows it.
      std::size_t next = start + 1;
      for (; next < n && kStandsAlone.contains(text[next]); ++next) visit_alone(next - 1);
      if (next == n) {
        visit_alone(next - 1);
        return;
      }
      start = next - 1;
    }
    // start < end <= n: the character's view is made without substr's check.
    const std::size_t end = cluster_end(text, start);
    visit(UserCharacter{text[start], std::u32string_view(text.data() + start, end - start)});
    start = end;
  }
}

// Where the last user-perceived character of text starts (0 for an empty text). The boundaries
// in front of it are certain whatever follows text, so a text that arrives in pieces can be
// answered up to there: U"ab" gives 1, for a combining mark may still join the b.
std::size_t last_cluster_start(std::u32string_view text);

}  // namespace velquor
