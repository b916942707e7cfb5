// SPDX-License-Identifier: MIT
// Texts pasted from anywhere: control characters, NUL, bidirectional marks, lone surrogates and
// unassigned code points are copied through by every lookup, never looked up inside a value. A
// sign that joins the character before it (the zero-width joiner) is copied in that character's
// piece, since a separator never cuts a user-perceived character.
#include <gtest/gtest.h>

#include "lookup/lookup.h"

namespace velquor {
namespace {

const Tables kTables = make_tables(U"你ni3好hao3", U"中4国8");

struct HostileCase {
  const char* name;
  char32_t ch;
  bool joins_previous = false;
};

const HostileCase kCases[] = {
    {"NUL", 0x0000},
    {"tab", 0x0009},
    {"line feed", 0x000A},
    {"delete", 0x007F},
    {"right-to-left mark", 0x200F},
    {"right-to-left override", 0x202E},
    {"zero-width joiner", 0x200D, true},
    {"byte order mark", 0xFEFF},
    {"lone high surrogate", 0xD800},
    {"lone low surrogate", 0xDFFF},
    {"noncharacter", 0xFFFF},
    {"last code point", 0x10FFFF},
};

TEST(HostileInput, CopiedThroughByEveryLookup) {
  for (const HostileCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::u32string ch(1, c.ch);
    const std::u32string space = c.joins_previous ? U"" : U" ", comma = c.joins_previous ? U"" : U",";
    EXPECT_EQ(ftfindpy(kTables, U"你" + ch + U"好", {}), U"ni" + space + ch + U" hao");
    EXPECT_EQ(ftbh(kTables, U"中" + ch + U"国", {false, U","}), U"4" + comma + ch + U",8");
    EXPECT_EQ(ftbh(kTables, U"中国" + ch, {}), U"12" + comma + ch);
    EXPECT_EQ(ftfindpy(kTables, U"x" + ch + U"你", {}), U"x" + space + ch + U" ni");
    EXPECT_EQ(pyfingft(kTables, ch), U"");
    EXPECT_EQ(pyfingft(kTables, U"ni" + ch), U"");
  }
}

TEST(HostileInput, AsSeparators) {
  const std::u32string nul(1, 0);
  EXPECT_EQ(ftfindpy(kTables, U"你好", {true, nul, false}), U"ni" + nul + U"hao");
  EXPECT_EQ(ftbh(kTables, U"中国", {false, U"\u200F"}), U"4\u200F8");
}

}  // namespace
}  // namespace velquor
