// SPDX-License-Identifier: MIT
#include "graphemes.h"

#include <utf8proc.h>

namespace velquor {

namespace {

constexpr char32_t kLastCodePoint = 0x10FFFF;

}  // namespace

std::size_t cluster_end(std::u32string_view text, std::size_t pos) {
  std::size_t end = pos + 1;
  // The state carries across the pairs of one cluster, pairing regional indicators from pos, so it
  // must start at zero at a true cluster start.
  utf8proc_int32_t state = 0;
  for (; end < text.size(); ++end) {
    const char32_t before = text[end - 1], after = text[end];
    // Two signs that always stand alone break without consulting utf8proc.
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
  // Clusters are walked from 0, as cluster_end needs a start: over U"ab", 0 ends at 1, then 1 ends
  // at 2, the size, so 1 is returned; empty gives 0.
  for (std::size_t end; start < text.size() && (end = cluster_end(text, start)) < text.size();) start = end;
  return start;
}

}  // namespace velquor
