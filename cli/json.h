// SPDX-License-Identifier: MIT
// JSON string literals, the one escaper of every JSON answer velquor-cli writes.
#pragma once

#include <string>
#include <string_view>

namespace velquor::cli {

// Appends text as a JSON string literal: the quotes, a backslash before " and \, control
// characters as \u00XX (and \n, \t... in their short forms), U+2028 and U+2029 as \u2028 and
// \u2029 (so that the document is also valid JavaScript), everything else as it is. A code point
// that UTF-8 cannot carry (a surrogate, a value past U+10FFFF) is written as \ufffd, so the
// literal always decodes, whatever text it is given.
void append_json_string(std::u32string_view text, std::u32string& out);

// The same literal as UTF-8.
std::string json_string(std::u32string_view text);

}  // namespace velquor::cli
