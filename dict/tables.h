// SPDX-License-Identifier: MIT
// The dictionary: the pinyin table, the stroke table and their first-occurrence indexes.
//
// Pipeline: data.dat (GBK text, dict/readin.cpp) -> its first field (dict/field.cpp) -> decoded
// from GBK (dict/gbk.cpp) -> split into the two interleaved tables (split_field, dict/readin.cpp)
// -> indexed (make_tables, this file) -> the three lookups (lookup/) -> the window's three pages
// (ui/) and the command line (cli/).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "first_index.h"

namespace velquor {

// pytab: entries of a character and its pinyin laid end to end, e.g. 你ni3泥ni2年nian2.
// bhtab: entries of a character and its stroke count, e.g. 中4国8.
// The indexes are built from the tables by make_tables and never change afterwards.
struct Tables {
  std::u32string pytab;
  std::u32string bhtab;
  FirstIndex pyfirst;
  FirstIndex bhfirst;
};

Tables make_tables(std::u32string pytab, std::u32string bhtab);

// The entry's run: the characters after position pos (counted from 0) that pass ischn, up to the
// first one that fails it or the end of the table. Over 你ni3好hao3, the run at 你 is "ni3".
std::u32string_view entry_run(std::u32string_view table, std::size_t pos);

}  // namespace velquor
