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
    if (p.converted) q.reading.assign(styled_reading(p.raw, s_, styled_));
    if (stage_.every != nullptr && p.converted && !p.text.empty())
      q.readings = every_reading(p.text[0], q.reading);
  }
  buffer_.put_to(next_);
}

ReadingStyler::EveryStyled& ReadingStyler::every_styled(char32_t ch) {
  // Nearly every character read is in the BMP: found there by its code point, without hashing.
  constexpr char32_t kBmp = 0x10000;
  if (ch < kBmp) {
    if (bmp_styled_.empty()) bmp_styled_.resize(kBmp);
    if (EveryStyled* known = bmp_styled_[ch]) return *known;
  }
  const auto known = every_styled_.find(ch);
  if (known != every_styled_.end()) return known->second;
  EveryStyled every;
  for (const std::u32string& raw : stage_.every->readings_of(ch)) {
    const std::u32string_view s = styled_reading(raw, s_, styled_);
    if (std::find(every.styled.begin(), every.styled.end(), s) == every.styled.end())
      every.styled.emplace_back(s);
  }
  EveryStyled& kept = every_styled_.emplace(ch, std::move(every)).first->second;
  if (ch < kBmp) bmp_styled_[ch] = &kept;  // the map's nodes stay where they are
  return kept;
}

std::span<const std::u32string> ReadingStyler::every_reading(char32_t ch, std::u32string_view reading) {
  EveryStyled& every = every_styled(ch);
  for (const std::vector<std::u32string>& list : every.lists) {
    if (list.front() == reading) return list;
  }
  // The reading in context, then the character's others as the notation writes them, each once:
  // a reading written as the one in context is that one.
  std::vector<std::u32string> list{std::u32string(reading)};
  for (const std::u32string& s : every.styled) {
    if (s != reading) list.push_back(s);
  }
  return every.lists.emplace_back(std::move(list));
}

}  // namespace velquor
