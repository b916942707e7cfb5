// SPDX-License-Identifier: MIT
#include "dict/chartests.h"
#include "join.h"
#include "lookup.h"

namespace velquor {

std::u32string ftfindpy(const Tables& t, std::u32string_view ft, const ConvertSettings& s) {
  Joiner out(s.separate ? std::u32string_view(s.separator) : std::u32string_view());
  for (const char32_t ch : ft) {
    const std::size_t pos = t.pyfirst.find(ch);
    if (pos == FirstIndex::npos) {
      out.add(std::u32string_view(&ch, 1));
      continue;
    }
    std::u32string_view run = entry_run(t.pytab, pos);
    if (!s.tones && !run.empty() && run.back() >= U'0' && run.back() <= U'9') run.remove_suffix(1);
    out.add(run);
  }
  return out.take();
}

}  // namespace velquor
