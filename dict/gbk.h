// SPDX-License-Identifier: MIT
// GBK (code page 936) to Unicode code points, by the table made from glibc's iconv at build time
// (dict/gbk_table.h).
#pragma once

#include <string>
#include <string_view>

namespace velquor {

// Decodes GBK bytes. A byte that does not start a valid GBK sequence becomes one U+FFFD and
// decoding goes on with the next byte, so a bad lead byte never swallows the ASCII after it.
std::u32string decode_gbk(std::string_view bytes);

}  // namespace velquor
