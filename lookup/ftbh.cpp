// SPDX-License-Identifier: MIT
#include <string>

#include "dict/number.h"
#include "join.h"
#include "lookup.h"

namespace velquor {

namespace {

std::u32string each_count(const Tables& t, std::u32string_view ft, std::u32string_view sep) {
  Joiner out(sep);
  for (const char32_t ch : ft) {
    const std::size_t pos = t.bhfirst.find(ch);
    out.add(pos == FirstIndex::npos ? std::u32string_view(&ch, 1) : entry_run(t.bhtab, pos));
  }
  return out.take();
}

// The total is kept as a number; the characters the table lacks matter only after the last
// character that was found, so they are collected from there on.
std::u32string total_count(const Tables& t, std::u32string_view ft, std::u32string_view sep) {
  double total = 0;
  bool any_found = false;
  std::u32string missing_after;  // the characters not found since the last found one
  for (const char32_t ch : ft) {
    const std::size_t pos = t.bhfirst.find(ch);
    if (pos == FirstIndex::npos) {
      missing_after.push_back(ch);
    } else {
      total += value(entry_run(t.bhtab, pos));
      any_found = true;
      missing_after.clear();
    }
  }
  Joiner out(sep);
  if (any_found) out.add(number_text(total));
  for (const char32_t& ch : missing_after) out.add(std::u32string_view(&ch, 1));
  return out.take();
}

}  // namespace

std::u32string ftbh(const Tables& t, std::u32string_view ft, const CountSettings& s) {
  return s.total ? total_count(t, ft, s.separator) : each_count(t, ft, s.separator);
}

}  // namespace velquor
