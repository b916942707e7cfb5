// SPDX-License-Identifier: MIT
#include "dict/chartests.h"
#include "graphemes.h"
#include "join.h"
#include "lookup.h"
#include "reading_style.h"

namespace velquor {

std::u32string ftfindpy(const Tables& t, std::u32string_view ft, const ConvertSettings& s) {
  Joiner out(s.separate ? std::u32string_view(s.separator) : std::u32string_view());
  std::u32string marked;
  for_each_character(ft, [&](const UserCharacter& c) {
    const std::size_t pos = t.pyfirst.find(c.key);
    if (pos == FirstIndex::npos) {
      out.add(c.whole);
      return;
    }
    // A character found in the table is read by its first entry; what the text joins to it (a
    // variation selector, a combining mark) follows the reading in the same piece.
    out.add(styled_reading(entry_run(t.pytab, pos), s, marked), c.joined());
  });
  return out.take();
}

}  // namespace velquor
