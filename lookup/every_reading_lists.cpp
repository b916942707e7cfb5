// SPDX-License-Identifier: MIT
#include "every_reading_lists.h"

#include <algorithm>

#include "reading_style.h"

namespace velquor {

EveryReadingLists::EveryStyled& EveryReadingLists::every_styled(char32_t ch) {
  // Nearly every character read is in the BMP: found there by its code point, without hashing.
  constexpr char32_t kBmp = 0x10000;
  if (ch < kBmp) {
    if (bmp_known_.empty()) bmp_known_.resize(kBmp);
    if (EveryStyled* known = bmp_known_[ch]) return *known;
  }
  const auto known = known_.find(ch);
  if (known != known_.end()) return known->second;
  EveryStyled every;
  for (const std::u32string& raw : source_.readings_of(ch)) {
    const std::u32string_view s = styled_reading(raw, s_, buffer_);
    if (std::find(every.styled.begin(), every.styled.end(), s) == every.styled.end())
      every.styled.emplace_back(s);
  }
  EveryStyled& kept = known_.emplace(ch, std::move(every)).first->second;
  if (ch < kBmp) bmp_known_[ch] = &kept;  // the map's nodes stay where they are
  return kept;
}

std::span<const std::u32string> EveryReadingLists::of(char32_t ch, std::u32string_view reading) {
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
