// SPDX-License-Identifier: MIT
#include "reading_styler.h"

#include <algorithm>

#include "reading_style.h"

namespace velquor {

void ReadingStyler::put(std::span<const ReadPiece> pieces) {
  for (const ReadPiece& p : pieces) {
    if (stage_.drop_other && !p.converted) continue;
    ReadPiece& q = buffer_.next_keeping_readings();
    q.text.assign(p.text);
    q.raw.assign(p.raw);
    q.converted = p.converted;
    if (p.converted) q.reading.assign(styled_reading(p.raw, s_, styled_));
    if (stage_.every != nullptr && p.converted && !p.text.empty()) {
      add_every_reading(p.text[0], q);
    } else {
      q.readings.clear();
    }
  }
  buffer_.put_to(next_);
}

const std::vector<std::u32string>& ReadingStyler::every_styled(char32_t ch) {
  // Nearly every character read is in the BMP: found there by its code point, without hashing.
  constexpr char32_t kBmp = 0x10000;
  if (ch < kBmp) {
    if (bmp_styled_.empty()) bmp_styled_.resize(kBmp);
    if (const auto* known = bmp_styled_[ch]) return *known;
  }
  const auto known = every_styled_.find(ch);
  if (known != every_styled_.end()) return known->second;
  std::vector<std::u32string> styled;
  for (const std::u32string& raw : stage_.every->readings_of(ch)) {
    const std::u32string_view s = styled_reading(raw, s_, styled_);
    if (std::find(styled.begin(), styled.end(), s) == styled.end()) styled.emplace_back(s);
  }
  const std::vector<std::u32string>& kept = every_styled_.emplace(ch, std::move(styled)).first->second;
  if (ch < kBmp) bmp_styled_[ch] = &kept;  // the map's nodes stay where they are
  return kept;
}

void ReadingStyler::add_every_reading(char32_t ch, ReadPiece& piece) {
  // The reading in context, then the character's others as the notation writes them, each once:
  // a reading written as the one in context is that one.
  const std::vector<std::u32string>& others = every_styled(ch);
  const bool listed = std::find(others.begin(), others.end(), piece.reading) != others.end();
  piece.readings.resize(others.size() + (listed ? 0 : 1));
  std::size_t n = 0;
  piece.readings[n++].assign(piece.reading);
  for (const std::u32string& s : others) {
    if (s != piece.reading) piece.readings[n++].assign(s);
  }
}

}  // namespace velquor
