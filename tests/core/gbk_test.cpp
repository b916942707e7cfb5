// SPDX-License-Identifier: MIT
#include "dict/gbk.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "tests/support/gbk_file.h"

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

// The table is made from iconv while building: it must decode as iconv does, every pair of bytes
// from 0x80 up with every byte after it (lead, trail, a byte alone, a bad byte and what follows),
// strings of bytes drawn at random (a fixed seed), where a bad byte must not swallow the next, and
// the shipped data file.
TEST(DecodeGbk, DecodesAsIconvDoes) {
  for (int lead = 0x80; lead <= 0xFF; ++lead) {
    for (int trail = 0; trail <= 0xFF; ++trail) {
      const std::string bytes{static_cast<char>(lead), static_cast<char>(trail)};
      ASSERT_EQ(decode_gbk(bytes), testing::decode_gbk_with_iconv(bytes)) << std::hex << lead << " " << trail;
    }
  }
  std::mt19937 random(7);
  const std::string bytes_drawn_from = std::string(
      "\x80\x81\xa1\xb0\xd6\xfe\xff\x40\x7e\x7f\xa0"
      "a0 ,\n");
  for (int n = 0; n < 5000; ++n) {
    std::string bytes(random() % 12, '\0');
    for (char& b : bytes) {
      b = random() % 3 == 0 ? static_cast<char>(random() % 256)
                            : bytes_drawn_from[random() % bytes_drawn_from.size()];
    }
    ASSERT_EQ(decode_gbk(bytes), testing::decode_gbk_with_iconv(bytes)) << n;
  }
  std::ifstream data(VELQUOR_DATA_FILE, std::ios::binary);
  const std::string file{std::istreambuf_iterator<char>(data), std::istreambuf_iterator<char>()};
  ASSERT_GT(file.size(), 100000u);
  EXPECT_EQ(decode_gbk(file), testing::decode_gbk_with_iconv(file));
}

}  // namespace
}  // namespace velquor
