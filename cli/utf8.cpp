// SPDX-License-Identifier: MIT
#include "utf8.h"

#include <cstdint>
#include <cstring>

#include "dict/little_endian.h"

namespace velquor::cli {

std::optional<std::size_t> decode_utf8(std::string_view bytes, std::u32string& out) {
  // At most one code point a byte: written through a pointer into room made once, then cut to
  // their number, where a push_back a code point would check the room each time.
  out.resize(bytes.size());
  char32_t* put = out.data();
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  std::size_t i = 0;
  const auto fail = [&](std::size_t at) {
    out.resize(static_cast<std::size_t>(put - out.data()));
    return std::optional<std::size_t>(at);
  };
  while (i < n) {
    const unsigned char b = s[i];
    if (b < 0x80) {
      // A run of ASCII, the Latin, digits and spaces of a text: eight bytes at a time as one
      // word while they last, then one at a time.
      for (std::uint64_t word; n - i >= 8; i += 8, put += 8) {
        std::memcpy(&word, s + i, 8);
        if ((word & 0x8080808080808080u) != 0) break;
        for (std::size_t k = 0; k < 8; ++k) put[k] = s[i + k];
      }
      while (i < n && s[i] < 0x80) *put++ = s[i++];
      continue;
    }
    // A run of three-byte characters, the Chinese ones, on a path of their own, four bytes read
    // as one little-endian word: a lead byte of 1110xxxx and two continuation bytes of 10xxxxxx,
    // told by one mask; then, of the lead byte's low bits and the first continuation byte's
    // 0x20, all clear is a value below U+0800 (E0 80-9F), and ED with 0x20 a surrogate
    // (ED A0-BF). The last character of the text, with no fourth byte, takes the path below.
    if ((b & 0xF0) == 0xE0 && n - i >= 4) {
      do {
        LittleU32 bytes4;
        std::memcpy(&bytes4, s + i, 4);
        const std::uint32_t word = bytes4.get();
        if ((word & 0xF0) != 0xE0) break;  // the run ends
        const std::uint32_t high = word & 0x200F;
        if (((word & 0xC0C0F0) != 0x8080E0) | (high == 0) | (high == 0x200D)) return fail(i);
        *put++ = (word & 0x0F) << 12 | (word & 0x3F00) >> 2 | (word >> 16 & 0x3F);
        i += 3;
      } while (n - i >= 4);
      continue;
    }
    std::size_t length;
    char32_t cp, min;
    if (b >= 0xC2 && b <= 0xDF) {
      length = 2, cp = b & 0x1F, min = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
      length = 3, cp = b & 0x0F, min = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
      length = 4, cp = b & 0x07, min = 0x10000;
    } else {
      return fail(i);
    }
    if (n - i < length) return fail(i);
    for (std::size_t k = 1; k < length; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) return fail(i);
      cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return fail(i);
    *put++ = cp;
    i += length;
  }
  out.resize(static_cast<std::size_t>(put - out.data()));
  return std::nullopt;
}

void append_utf8(std::u32string_view text, std::string& out) {
  // Written a block at a time into room for the most its code points can take, then cut to what
  // they took: one pass over the text, and never more than a block's room past the answer. An
  // answer of mostly ASCII (JSON, markup, pinyin) is several times the size of its text, and a
  // push_back per byte would be most of its cost.
  constexpr std::size_t kBlock = 512;
  std::size_t size = out.size();
  for (std::size_t from = 0; from < text.size(); from += kBlock) {
    const std::u32string_view block = text.substr(from, kBlock);
    out.resize(size + utf8_bound(block));
    char* p = out.data() + size;
    const char32_t* at = block.data();
    const char32_t* const end = at + block.size();
    while (at < end) {
      // Four ASCII code points at a time, the bulk of the answers.
      while (end - at >= 4 && (at[0] | at[1] | at[2] | at[3]) < 0x80) {
        p[0] = static_cast<char>(at[0]);
        p[1] = static_cast<char>(at[1]);
        p[2] = static_cast<char>(at[2]);
        p[3] = static_cast<char>(at[3]);
        p += 4;
        at += 4;
      }
      if (at == end) break;
      p = put_utf8(*at++, p);
    }
    size = static_cast<std::size_t>(p - out.data());
  }
  out.resize(size);
}

}  // namespace velquor::cli
