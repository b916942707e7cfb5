// SPDX-License-Identifier: MIT
// UTF-8, the command line's text encoding, to and from the core's code points.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velquor::cli {

// Decodes strict UTF-8 into out (replacing its contents). On malformed input (a bad lead or
// continuation byte, an overlong form, a surrogate, a value above U+10FFFF, a truncated sequence)
// returns the byte offset of the first bad sequence and leaves out unspecified.
std::optional<std::size_t> decode_utf8(std::string_view bytes, std::u32string& out);

// The most bytes the UTF-8 form of text takes: 4 a code point.
constexpr std::size_t utf8_bound(std::u32string_view text) { return 4 * text.size(); }

// Writes the UTF-8 form of c at p (at most 4 bytes), U+FFFD for a code point UTF-8 cannot carry (a
// surrogate, a value above U+10FFFF), and gives the end.
inline char* put_utf8(char32_t c, char* p) {
  if (c < 0x80) {
    *p = static_cast<char>(c);
    return p + 1;
  }
  if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = 0xFFFD;
  if (c < 0x800) {
    p[0] = static_cast<char>(0xC0 | (c >> 6));
    p[1] = static_cast<char>(0x80 | (c & 0x3F));
    return p + 2;
  }
  if (c < 0x10000) {
    p[0] = static_cast<char>(0xE0 | (c >> 12));
    p[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    p[2] = static_cast<char>(0x80 | (c & 0x3F));
    return p + 3;
  }
  p[0] = static_cast<char>(0xF0 | (c >> 18));
  p[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
  p[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  p[3] = static_cast<char>(0x80 | (c & 0x3F));
  return p + 4;
}

// The same for text, at p with room for utf8_bound(text) bytes.
inline char* put_utf8(std::u32string_view text, char* p) {
  for (const char32_t c : text) p = put_utf8(c, p);
  return p;
}

// Appends the UTF-8 form of text to out. Code points that UTF-8 cannot carry (surrogates, values
// above U+10FFFF) are written as U+FFFD.
void append_utf8(std::u32string_view text, std::string& out);

}  // namespace velquor::cli
