// SPDX-License-Identifier: MIT
#include "dict/chartests.h"
#include "lookup.h"

namespace velquor {

std::u32string pyfingft(const Tables& t, std::u32string_view py) {
  std::u32string found;
  if (py.empty()) return found;
  const std::u32string_view table = t.pytab;
  // Every occurrence is visited once, overlapping ones included: each search starts one position
  // after the previous occurrence began.
  for (std::size_t p = table.find(py); p != std::u32string_view::npos; p = table.find(py, p + 1)) {
    const std::size_t after = p + py.size();
    const bool whole_at_end = after == table.size() || !isch(table[after]);
    if (whole_at_end && p > 0 && !ischn(table[p - 1])) found.push_back(table[p - 1]);
  }
  return found;
}

}  // namespace velquor
