// SPDX-License-Identifier: MIT
#include "reading_styler.h"

#include <algorithm>

#include "reading_style.h"

namespace velquor {

void ReadingStyler::put(std::span<const ReadPiece> pieces) {
  for (const ReadPiece& p : pieces) {
    if (stage_.drop_other && !p.converted) continue;
    ReadPiece& q = buffer_.next();
    q.text.assign(p.text);
    q.raw.assign(p.raw);
    q.converted = p.converted;
    if (!p.converted) continue;
    q.reading.assign(styled_reading(p.raw, s_, styled_));
    if (stage_.every != nullptr && !p.text.empty()) add_every_reading(p.text[0], q);
  }
  buffer_.put_to(next_);
}

void ReadingStyler::add_every_reading(char32_t ch, ReadPiece& piece) {
  piece.readings.push_back(piece.reading);
  for (const std::u32string& raw : stage_.every->readings_of(ch)) {
    if (raw == piece.raw) continue;
    const std::u32string_view styled = styled_reading(raw, s_, styled_);
    if (std::find(piece.readings.begin(), piece.readings.end(), styled) == piece.readings.end()) {
      piece.readings.emplace_back(styled);
    }
  }
}

}  // namespace velquor
