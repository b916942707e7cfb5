// SPDX-License-Identifier: MIT
#include <string>
#include <vector>

#include "dict/number.h"
#include "graphemes.h"
#include "join.h"
#include "lookup.h"

namespace velquor {

namespace {

// A user-perceived character is counted by its first code point, what the text joins to that
// following the count in the same piece; when the table lacks the first code point, the whole
// character is copied.
std::u32string each_count(const Tables& t, std::u32string_view ft, std::u32string_view sep) {
  Joiner out(sep);
  for_each_character(ft, [&](const UserCharacter& c) {
    const std::size_t pos = t.bhfirst.find(c.key);
    if (pos == FirstIndex::npos) {
      out.add(c.whole);
    } else {
      out.add(entry_run(t.bhtab, pos), c.joined());
    }
  });
  return out.take();
}

// The total is kept as a number; the characters the table lacks matter only after the last
// character that was found, so they are collected from there on. What the text joins to the last
// found character follows the total in the same piece.
std::u32string total_count(const Tables& t, std::u32string_view ft, std::u32string_view sep) {
  double total = 0;
  bool any_found = false;
  std::u32string_view joined_to_last;
  std::vector<std::u32string_view> missing_after;  // the characters not found since the last found one
  for_each_character(ft, [&](const UserCharacter& c) {
    const std::size_t pos = t.bhfirst.find(c.key);
    if (pos == FirstIndex::npos) {
      missing_after.push_back(c.whole);
    } else {
      total += value(entry_run(t.bhtab, pos));
      any_found = true;
      joined_to_last = c.joined();
      missing_after.clear();
    }
  });
  Joiner out(sep);
  if (any_found) out.add(number_text(total), joined_to_last);
  for (const std::u32string_view missing : missing_after) out.add(missing);
  return out.take();
}

}  // namespace

std::u32string ftbh(const Tables& t, std::u32string_view ft, const CountSettings& s) {
  return s.total ? total_count(t, ft, s.separator) : each_count(t, ft, s.separator);
}

double stroke_total(const Tables& t, std::u32string_view ft) {
  double total = 0;
  for_each_character(ft, [&](const UserCharacter& c) {
    const std::size_t pos = t.bhfirst.find(c.key);
    if (pos != FirstIndex::npos) total += value(entry_run(t.bhtab, pos));
  });
  return total;
}

}  // namespace velquor
