// SPDX-License-Identifier: MIT
#include "dict/chartests.h"
#include "graphemes.h"
#include "join.h"
#include "lookup.h"
#include "reading_style.h"

namespace velquor {

std::u32string ftfindpy(const Tables& t, std::u32string_view ft, const ConvertSettings& s) {
  JoinState fresh;
  return ftfindpy(t, ft, s, fresh);
}

std::u32string ftfindpy(const Tables& t, std::u32string_view ft, const ConvertSettings& s, JoinState& state) {
  Joiner out(s.separate ? std::u32string_view(s.separator) : std::u32string_view(), state,
             takes_apostrophe(s));
  std::u32string marked;
  for_each_character(ft, [&](const UserCharacter& c) {
    const std::size_t pos = t.pyfirst.find(c.key);
    if (pos == FirstIndex::npos) {
      out.add(c.whole);
      return;
    }
    // A character found in the table is read by its first entry; what the text joins to it (a
    // variation selector, a combining mark) follows the reading in the same piece.
    const std::u32string_view reading = entry_run(t.pytab, pos);
    out.add_syllable(reading, styled_reading(reading, s, marked), c.joined());
  });
  state = out.state();
  return out.take();
}

}  // namespace velquor
