// SPDX-License-Identifier: MIT
#include "dict/gbk.h"

#include <gtest/gtest.h>

namespace velquor {
namespace {

struct GbkCase {
  const char* name;
  std::string_view bytes;
  std::u32string_view text;
};

// Boundaries of the lead (0x81-0xFE) and trail (0x40-0x7E, 0x80-0xFE) byte ranges first.
const GbkCase kCases[] = {
    {"ASCII stays one character per byte", "ni3,\"", U"ni3,\""},
    {"GB 2312 characters", "\xd6\xd0\xb9\xfa", U"中国"},
    {"lowest lead and trail byte", "\x81\x40", U"丂"},
    {"highest trail byte below 0x7F", "\x81\x7e", U"亊"},
    {"trail byte 0x80", "\x81\x80", U"亐"},
    {"highest lead byte", "\xfe\x40", U"\uFA0C"},
    {"trail byte 0x7F is invalid", "\x81\x7f", U"\uFFFD\x7f"},
    {"byte 0x80 is the euro sign of code page 936",
     "\x80"
     "a",
     U"€a"},
    {"byte 0xFF alone",
     "\xff"
     "a",
     U"\uFFFDa"},
    {"lead byte before ASCII keeps the ASCII",
     "\x81"
     "1",
     U"\uFFFD1"},
    {"lead byte at the end", "ab\xd6", U"ab\uFFFD"},
    {"two bad bytes give two replacements", "\xff\xff", U"\uFFFD\uFFFD"},
    {"empty", "", U""},
};

TEST(DecodeGbk, BoundariesAndBadBytes) {
  for (const GbkCase& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(decode_gbk(c.bytes), c.text);
  }
}

}  // namespace
}  // namespace velquor
