// SPDX-License-Identifier: MIT
// A plain, slow rendering of the three lookups, step by step as the lookups are described: the
// text is cut into user-perceived characters by asking about every pair of neighbours, the first
// code point of each is searched from the start of the table, the separator is put in front of
// every piece and taken off the front at the end. The fast lookups must give the same answers.
#pragma once

#include <string>
#include <string_view>

#include "lookup/lookup.h"

namespace velquor::reference {

std::u32string pyfingft(std::u32string_view pytab, std::u32string_view py);
std::u32string ftfindpy(std::u32string_view pytab, std::u32string_view ft, const ConvertSettings& s);
std::u32string ftbh(std::u32string_view bhtab, std::u32string_view ft, const CountSettings& s);

}  // namespace velquor::reference
