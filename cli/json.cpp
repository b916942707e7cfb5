// SPDX-License-Identifier: MIT
#include "json.h"

#include "dict/utf8_text.h"

namespace velquor::cli {

namespace {

void append_escape(char32_t c, std::u32string& out) {
  static constexpr char32_t kHex[] = U"0123456789abcdef";
  out += U"\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kHex[(c >> shift) & 0xF]);
}

}  // namespace

void append_json_string(std::u32string_view text, std::u32string& out) {
  out.push_back(U'"');
  for (char32_t c : text) {
    switch (c) {
      case U'"':
        out += U"\\\"";
        break;
      case U'\\':
        out += U"\\\\";
        break;
      case U'\n':
        out += U"\\n";
        break;
      case U'\r':
        out += U"\\r";
        break;
      case U'\t':
        out += U"\\t";
        break;
      case U'\b':
        out += U"\\b";
        break;
      case U'\f':
        out += U"\\f";
        break;
      default:
        if (c < 0x20 || c == 0x2028 || c == 0x2029) {
          append_escape(c, out);
        } else if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
          append_escape(0xFFFD, out);
        } else {
          out.push_back(c);
        }
    }
  }
  out.push_back(U'"');
}

std::string json_string(std::u32string_view text) {
  std::u32string literal;
  append_json_string(text, literal);
  return text_to_utf8(literal);
}

}  // namespace velquor::cli
