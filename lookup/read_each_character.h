// SPDX-License-Identifier: MIT
// The per-character rule of conversion, shared by the answers that follow it.
#pragma once

#include <string_view>

#include "dict/tables.h"
#include "graphemes.h"

namespace velquor {

// A character found in the table is read by its first entry, and what the text joins to it (a
// variation selector, a combining mark) goes with it; any other is copied. read(whole, reading)
// and copy(whole) are called in the text's order; whole[0] is the character looked up.
template <typename Read, typename Copy>
void read_each_character(const Tables& t, std::u32string_view ft, Read read, Copy copy) {
  for_each_character(ft, [&](const UserCharacter& c) {
    const std::size_t pos = t.pyfirst.find(c.key);
    if (pos == FirstIndex::npos) {
      copy(c.whole);
    } else {
      read(c.whole, entry_run(t.pytab, pos));
    }
  });
}

}  // namespace velquor
