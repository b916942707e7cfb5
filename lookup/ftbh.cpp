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
  for (std::size_t start = 0, end; start < ft.size(); start = end) {
    end = cluster_end(ft, start);
    const std::size_t pos = t.bhfirst.find(ft[start]);
    if (pos == FirstIndex::npos) {
      out.add(ft.substr(start, end - start));
    } else {
      out.add(entry_run(t.bhtab, pos), ft.substr(start + 1, end - start - 1));
    }
  }
  state = out.state();
  return out.take();
}

}  // namespace

// The total is kept as a number; the characters the table lacks matter only after the last
// character that was found, so they are collected from there on. What the text joins to the last
// found character follows the total in the same piece.
std::u32string StrokeCount::add(std::u32string_view ft) {
  if (!s_.total) return each_count(t_, ft, s_.separator, each_);
  for (std::size_t start = 0, end; start < ft.size(); start = end) {
    end = cluster_end(ft, start);
    const std::size_t pos = t_.bhfirst.find(ft[start]);
    if (pos == FirstIndex::npos) {
      missing_after_ += s_.separator;
      missing_after_ += ft.substr(start, end - start);
    } else {
      total_ += value(entry_run(t_.bhtab, pos));
      any_found_ = true;
      joined_to_last_ = ft.substr(start + 1, end - start - 1);
      missing_after_.clear();
    }
  }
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
  for (std::size_t start = 0, end; start < ft.size(); start = end) {
    end = cluster_end(ft, start);
    const std::size_t pos = t.bhfirst.find(ft[start]);
    if (pos != FirstIndex::npos) total += value(entry_run(t.bhtab, pos));
  }
  return total;
}

}  // namespace velquor
