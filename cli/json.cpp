// SPDX-License-Identifier: MIT
#include "json.h"

#include "utf8.h"

namespace velquor::cli {

namespace {

constexpr char kHex[] = "0123456789abcdef";

// Writes the escape \uXXXX of c at p, giving the end.
char* escaped(char32_t c, char* p) {
  p[0] = '\\';
  p[1] = 'u';
  p[2] = kHex[(c >> 12) & 0xF];
  p[3] = kHex[(c >> 8) & 0xF];
  p[4] = kHex[(c >> 4) & 0xF];
  p[5] = kHex[c & 0xF];
  return p + 6;
}

// Writes c's part of a literal at p (at most 6 bytes), giving the end.
char* literal_part(char32_t c, char* p) {
  // Printable ASCII other than quote and backslash is copied as one byte.
  if (c >= 0x20 && c < 0x80 && c != U'"' && c != U'\\') {
    *p = static_cast<char>(c);
    return p + 1;
  }
  const auto pair = [p](char second) {
    p[0] = '\\';
    p[1] = second;
    return p + 2;
  };
  switch (c) {
    case U'"':
      return pair('"');
    case U'\\':
      return pair('\\');
    case U'\n':
      return pair('n');
    case U'\r':
      return pair('r');
    case U'\t':
      return pair('t');
    case U'\b':
      return pair('b');
    case U'\f':
      return pair('f');
    default:
      break;
  }
  // Control characters and U+2028/U+2029 are escaped, although JSON allows the last two raw.
  if (c < 0x20 || c == 0x2028 || c == 0x2029) return escaped(c, p);
  // Code points above U+10FFFF and lone surrogates are written as the escape of U+FFFD.
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return escaped(0xFFFD, p);
  // Every other code point is written as its UTF-8 bytes.
  return put_utf8(c, p);
}

}  // namespace

char* write_json_chars(std::u32string_view text, char* p) {
  for (const char32_t c : text) p = literal_part(c, p);
  return p;
}

void append_json_chars(std::u32string_view text, std::string& out) {
  const std::size_t start = out.size();
  // The string grows by json_chars_bound's upper bound first, then shrinks to the end actually
  // written.
  out.resize(start + json_chars_bound(text));
  out.resize(static_cast<std::size_t>(write_json_chars(text, out.data() + start) - out.data()));
}

void append_json_string(std::u32string_view text, std::string& out) {
  out.push_back('"');
  append_json_chars(text, out);
  out.push_back('"');
}

std::string json_string(std::u32string_view text) {
  std::string literal;
  append_json_string(text, literal);
  return literal;
}

}  // namespace velquor::cli
