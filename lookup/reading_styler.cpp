// SPDX-License-Identifier: MIT
#include "reading_styler.h"

#include "every_reading_lists.h"
#include "reading_style.h"

namespace velquor {

ReadingStyler::ReadingStyler(const ConvertSettings& s, PieceSink& next, StyleStage stage)
    : s_(s), next_(next), stage_(stage) {
  if (stage.every != nullptr) every_ = std::make_unique<EveryReadingLists>(s, *stage.every);
}

ReadingStyler::~ReadingStyler() = default;

void ReadingStyler::put(std::span<const ReadPiece> pieces) {
  for (const ReadPiece& p : pieces) {
    if (stage_.drop_other && !p.converted) continue;
    ReadPiece& q = buffer_.next();
    q.text.assign(p.text);
    q.raw.assign(p.raw);
    q.converted = p.converted;
    // styled_reading returns either a view of p.raw or of styled_, which the next piece
    // overwrites, so the reading is copied into the piece at once.
    if (p.converted) q.reading.assign(styled_reading(p.raw, s_, styled_));
    // The list is looked up by the piece's first code point, the character read, and the reading
    // just styled, so that reading comes first.
    if (every_ && p.converted && !p.text.empty()) q.readings = every_->of(p.text[0], q.reading);
  }
  buffer_.put_to(next_);
}

void ReadingStyler::take(std::span<ReadPiece> pieces) {
  if (stage_.drop_other) {
    // Dropping pieces shortens the list, so they cannot be styled in place; put copies the kept
    // ones into buffer_.
    put(pieces);
    return;
  }
  // What put gives each piece, written over the piece itself.
  for (ReadPiece& p : pieces) {
    // Cleared first, so a list set by an earlier stage never outlives this one.
    p.readings = {};
    if (!p.converted) {
      p.reading.clear();
      continue;
    }
    p.reading.assign(styled_reading(p.raw, s_, styled_));
    if (every_ && !p.text.empty()) p.readings = every_->of(p.text[0], p.reading);
  }
  next_.take(pieces);
}

}  // namespace velquor
