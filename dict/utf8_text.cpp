// SPDX-License-Identifier: MIT
#include "utf8_text.h"

namespace velquor {

namespace {

// The code point of the sequence at bytes[i], and its length; length 0 when it is malformed
// (a stray continuation byte, a cut sequence, an overlong form, a surrogate, past U+10FFFF).
std::pair<char32_t, std::size_t> decode_one(std::string_view bytes, std::size_t i) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(bytes[i + k]); };
  const unsigned char lead = b(0);
  if (lead < 0x80) return {lead, 1};
  // The lead byte gives the sequence length: 0xF0 and up 4, 0xE0 and up 3, 0xC0 and up 2. A
  // continuation byte (0x80 to 0xBF) gives 0, and a lead past 0xF4 would start a value above
  // U+10FFFF.
  std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length == 0 || lead > 0xF4 || i + length > bytes.size()) return {0, 0};
  // 0x7F >> length keeps the lead's payload bits: 0x1F, 0x0F or 0x07. For E4 B8 AD this gives 0x4,
  // then 0x138, then 0x4E2D.
  char32_t code = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    if ((b(k) & 0xC0) != 0x80) return {0, 0};
    code = code << 6 | (b(k) & 0x3Fu);
  }
  // The least value each length may encode, indexed by length, refuses overlong forms: C0 80
  // decodes to 0, below 0x80.
  constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {0, 0};
  return {code, length};
}

}  // namespace

std::u32string utf8_to_text(std::string_view utf8) {
  std::u32string text;
  // Each input byte yields at most one code point, so this size is never exceeded.
  text.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const auto [code, length] = decode_one(utf8, i);
    text.push_back(length ? code : U'\uFFFD');
    // A malformed sequence advances one byte, so each of its bytes gives its own U+FFFD.
    i += length ? length : 1;
  }
  return text;
}

std::string text_to_utf8(std::u32string_view text) {
  std::string utf8;
  // Three bytes per code point covers the BMP; only characters past it make the string grow.
  utf8.reserve(text.size() * 3);
  for (char32_t c : text) {
    // The replacement comes before the length is chosen, so U+FFFD takes the three-byte branch.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
      utf8.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      utf8.push_back(static_cast<char>(0xC0 | c >> 6));
      utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      utf8.push_back(static_cast<char>(0xE0 | c >> 12));
      utf8.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
      utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      utf8.push_back(static_cast<char>(0xF0 | c >> 18));
      utf8.push_back(static_cast<char>(0x80 | (c >> 12 & 0x3F)));
      utf8.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
      utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return utf8;
}

std::size_t valid_utf8_length(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const std::size_t length = decode_one(bytes, i).second;
    // Stops at the first malformed sequence, so i is its offset.
    if (length == 0) break;
    i += length;
  }
  return i;
}

}  // namespace velquor
