// SPDX-License-Identifier: MIT
#include "tables.h"

#include <utility>

#include "chartests.h"

namespace velquor {

// The indexes are built from t's own strings after the tables have been moved into it.
Tables make_tables(std::u32string pytab, std::u32string bhtab) {
  Tables t{std::move(pytab), std::move(bhtab), {}, {}};
  t.pyfirst = FirstIndex(t.pytab);
  t.bhfirst = FirstIndex(t.bhtab);
  return t;
}

// pos is the entry's character, and the run starts after it. When pos is the table's last
// position, the run is empty.
std::u32string_view entry_run(std::u32string_view table, std::size_t pos) {
  std::size_t end = pos + 1;
  while (end < table.size() && ischn(table[end])) ++end;
  return table.substr(pos + 1, end - (pos + 1));
}

}  // namespace velquor
