// SPDX-License-Identifier: MIT
#include "nearest.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace velquor::cli {

namespace {

// Drops every leading dash and everything from the first '=' on, so "--sepp=," becomes "sepp". min
// keeps an all-dash name from passing npos to remove_prefix, and it becomes empty.
std::string_view bare(std::string_view name) {
  name.remove_prefix(std::min(name.find_first_not_of('-'), name.size()));
  return name.substr(0, name.find('='));
}

// Edits between a and b: letters inserted, deleted or replaced, and neighbours swapped.
std::size_t edit_distance(std::string_view a, std::string_view b) {
  // A table of (a+1) by (b+1) entries, where entry (i, j) holds the distance between a's first i
  // letters and b's first j. Row 0 and column 0 hold the cost of inserting or deleting everything.
  // A swap of two neighbours costs one edit, so "sep" to "spe" is 1.
  const std::size_t width = b.size() + 1;
  std::vector<std::size_t> d((a.size() + 1) * width);
  auto at = [&](std::size_t i, std::size_t j) -> std::size_t& { return d[i * width + j]; };
  for (std::size_t i = 0; i <= a.size(); ++i) at(i, 0) = i;
  for (std::size_t j = 0; j <= b.size(); ++j) at(0, j) = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t replace = at(i - 1, j - 1) + (a[i - 1] == b[j - 1] ? 0 : 1);
      at(i, j) = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, replace});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        at(i, j) = std::min(at(i, j), at(i - 2, j - 2) + 1);
      }
    }
  }
  return at(a.size(), b.size());
}

std::size_t edits_allowed(std::string_view typed) {
  // Counted on typed after bare(): lengths 0 to 2 allow no edit, 3 to 5 one, and 6 or more two.
  return typed.size() <= 2 ? 0 : typed.size() <= 5 ? 1 : 2;
}

}  // namespace

std::string_view nearest_name(std::string_view typed, std::span<const std::string_view> names) {
  const std::string_view t = bare(typed);
  if (t.empty()) return {};
  std::string_view best;
  std::size_t best_distance = std::numeric_limits<std::size_t>::max();
  for (const std::string_view name : names) {
    const std::string_view n = bare(name);
    // A prefix either way counts as distance 0. A name of one or two letters is never found at the
    // start of a longer typed word, but a typed word may be the start of any name.
    const bool prefix = n.starts_with(t) || (n.size() >= 3 && t.starts_with(n));
    const std::size_t distance = prefix ? 0 : edit_distance(t, n);
    // The strict < keeps the first of several names at the same distance.
    if (distance <= edits_allowed(t) && distance < best_distance) {
      best = name;
      best_distance = distance;
    }
  }
  return best;
}

}  // namespace velquor::cli
