// SPDX-License-Identifier: MIT
#include "dict/chartests.h"
#include "graphemes.h"
#include "join.h"
#include "lookup.h"
#include "read_each_character.h"
#include "read_piece.h"
#include "reading_style.h"

namespace velquor {

std::u32string ftfindpy(const Tables& t, std::u32string_view ft, const ConvertSettings& s) {
  JoinState fresh;
  return ftfindpy(t, ft, s, fresh);
}

std::u32string ftfindpy(const Tables& t, std::u32string_view ft, const ConvertSettings& s, JoinState& state) {
  Joiner out(s.separate ? std::u32string_view(s.separator) : std::u32string_view(), state,
             takes_apostrophe(s));
  out.reserve_for(ft.size());
  // Reused for every styled reading; each view it gives is handed to the joiner before the next
  // character restyles it.
  std::u32string marked;
  read_each_character(
      t, ft,
      [&](std::u32string_view whole, std::u32string_view reading) {
        // The joiner gets the reading in table form beside the styled one, then whole without its
        // first code point, which is what the text joins to it.
        out.add_syllable(reading, styled_reading(reading, s, marked), whole.substr(1));
      },
      [&](std::u32string_view whole) { out.add(whole); });
  state = out.state();
  return out.take();
}

void read_characters(const Tables& t, std::u32string_view ft, PieceSink& sink, PieceBuffer& buffer) {
  constexpr std::size_t kBatch = 1024;  // pieces handed on at once, so the batch stays small
  read_each_character(
      t, ft,
      [&](std::u32string_view whole, std::u32string_view reading) {
        buffer.read(whole, reading);
        // Pieces go to the sink each time the buffer reaches the batch size, so the whole text's
        // pieces are never held at once.
        if (buffer.size() >= kBatch) buffer.put_to(sink);
      },
      [&](std::u32string_view whole) {
        buffer.copied(whole);
        if (buffer.size() >= kBatch) buffer.put_to(sink);
      });
  // Hands on whatever remains below the batch size at the end.
  buffer.put_to(sink);
}

}  // namespace velquor
