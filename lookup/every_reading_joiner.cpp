// SPDX-License-Identifier: MIT
#include "every_reading_joiner.h"

#include "join.h"
#include "notation.h"
#include "plain_writer.h"
#include "read_each_character.h"
#include "reading_style.h"

namespace velquor {

// A character seen before gets its kept text back at once; otherwise its text is built, appended
// to shown_, and its place recorded by code point.
std::u32string_view EveryReadingJoiner::shown(char32_t ch, std::u32string_view raw) {
  constexpr char32_t kBmp = 0x10000;
  if (ch < kBmp) {
    if (bmp_.empty()) bmp_.resize(kBmp);
    if (bmp_[ch] != 0) return shown_[bmp_[ch] - 1];
  } else if (const auto known = beyond_bmp_.find(ch); known != beyond_bmp_.end()) {
    return shown_[known->second];
  }
  // As the styling stage and the plain writer make it: the reading in the notation, or every
  // reading joined when the character has others.
  const std::u32string_view styled = styled_reading(raw, s_, styled_);
  const std::span<const std::u32string> every = lists_.of(ch, styled);
  // lists_.of puts the reading in context first, so a single entry means the notation leaves no
  // other reading to show.
  if (every.size() > 1) {
    join_every_reading(every, joined_);
    shown_.push_back(joined_);
  } else {
    shown_.emplace_back(styled);
  }
  if (ch < kBmp) {
    // The size after the push is the new place plus 1: the first character met stores 1, leaving 0
    // for characters not yet seen.
    bmp_[ch] = static_cast<std::uint32_t>(shown_.size());
  } else {
    beyond_bmp_.emplace(ch, shown_.size() - 1);
  }
  return shown_.back();
}

std::u32string EveryReadingJoiner::answer(std::u32string_view ft, JoinState& state) {
  Joiner out(s_.separate ? std::u32string_view(s_.separator) : std::u32string_view(), state,
             takes_apostrophe(s_));
  read_each_character(
      t_, ft,
      [&](std::u32string_view whole, std::u32string_view raw) {
        out.add_syllable(raw, shown(whole[0], raw), whole.substr(1));
      },
      [&](std::u32string_view whole) { out.add(whole); });
  // Written back so that the next part of the text joins on where this one stopped.
  state = out.state();
  return out.take();
}

}  // namespace velquor
