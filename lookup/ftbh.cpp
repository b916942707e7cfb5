// SPDX-License-Identifier: MIT
#include <algorithm>
#include <string>

#include "dict/number.h"
#include "graphemes.h"
#include "join.h"
#include "lookup.h"

namespace velquor {

namespace {

// A user-perceived character is counted by its first code point, what the text joins to that
// following the count in the same piece; when the table lacks the first code point, the whole
// character is copied.
std::u32string each_count(const Tables& t, std::u32string_view ft, std::u32string_view sep,
                          JoinState& state) {
  Joiner out(sep, state);
  for_each_character(ft, [&](const UserCharacter& c) {
    const std::size_t pos = t.bhfirst.find(c.key);
    if (pos == FirstIndex::npos) {
      out.add(c.whole);
    } else {
      out.add(entry_run(t.bhtab, pos), c.joined());
    }
  });
  state = out.state();
  return out.take();
}

}  // namespace

// The total is kept as a number; the characters the table lacks matter only after the last
// character that was found, so they are collected from there on. What the text joins to the last
// found character follows the total in the same piece.
std::u32string StrokeCount::add(std::u32string_view ft) {
  if (!s_.total) return each_count(t_, ft, s_.separator, each_);
  for_each_character(ft, [&](const UserCharacter& c) {
    const std::size_t pos = t_.bhfirst.find(c.key);
    if (pos == FirstIndex::npos) {
      missing_after_ += s_.separator;
      missing_after_ += c.whole;
    } else {
      total_ += value(entry_run(t_.bhtab, pos));
      any_found_ = true;
      joined_to_last_ = c.joined();
      missing_after_.clear();
    }
  });
  return {};
}

std::u32string StrokeCount::answer() const {
  if (!s_.total) return {};
  if (any_found_) return number_text(total_) + joined_to_last_ + missing_after_;
  return missing_after_.substr(std::min(s_.separator.size(), missing_after_.size()));
}

std::u32string ftbh(const Tables& t, std::u32string_view ft, const CountSettings& s) {
  StrokeCount count(t, s);
  std::u32string each = count.add(ft);
  return s.total ? count.answer() : each;
}

double stroke_total(const Tables& t, std::u32string_view ft, double total_before) {
  double total = total_before;
  for_each_character(ft, [&](const UserCharacter& c) {
    const std::size_t pos = t.bhfirst.find(c.key);
    if (pos != FirstIndex::npos) total += value(entry_run(t.bhtab, pos));
  });
  return total;
}

}  // namespace velquor
