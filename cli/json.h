// SPDX-License-Identifier: MIT
// JSON string literals, the one escaper of every JSON answer velquor-cli writes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velquor::cli {

// Appends the inside of text's JSON string literal (without the quotes), in UTF-8: a backslash
// before " and \, control characters as \u00XX (and \n, \t... in their short forms), U+2028 and
// U+2029 as \u2028 and \u2029 (so that the document is also valid JavaScript), everything else as
// it is. A code point that UTF-8 cannot carry (a surrogate, a value past U+10FFFF) is written as
// \ufffd, so the literal always decodes, whatever text it is given. Each code point is escaped on
// its own, so the parts of a text escaped one after the other make the whole text's literal.
void append_json_chars(std::u32string_view text, std::string& out);

// The most bytes the inside of text's literal takes: 6 a code point (\u2028).
constexpr std::size_t json_chars_bound(std::u32string_view text) { return 6 * text.size(); }
// Writes the inside of text's literal at p, which has room for json_chars_bound(text) bytes, and
// gives the end of what it wrote.
char* write_json_chars(std::u32string_view text, char* p);

// The same, with the quotes: the whole literal.
void append_json_string(std::u32string_view text, std::string& out);
std::string json_string(std::u32string_view text);

}  // namespace velquor::cli
