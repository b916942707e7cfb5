// SPDX-License-Identifier: MIT
#include "dict/chartests.h"

#include <gtest/gtest.h>

#include "dict/bmp_set.h"

namespace velquor {
namespace {

struct CharCase {
  const char* name;
  char32_t ch;
  bool ischn;
  bool isch;
};

// The bounds of both ranges and their neighbours, and characters far outside them.
const CharCase kCases[] = {
    {"slash below zero", U'/', false, false},
    {"zero", U'0', true, false},
    {"nine", U'9', true, false},
    {"colon", U':', true, false},
    {"at sign below A", U'@', true, false},
    {"A", U'A', true, true},
    {"Z", U'Z', true, true},
    {"bracket", U'[', true, true},
    {"underscore", U'_', true, true},
    {"backquote", U'`', true, true},
    {"a", U'a', true, true},
    {"z", U'z', true, true},
    {"brace above z", U'{', false, false},
    {"blank", U' ', false, false},
    {"Chinese character", U'中', false, false},
    {"full-width digit", U'０', false, false},
    {"emoji", U'\U0001F600', false, false},
};

TEST(CharTests, BoundsOfBothRanges) {
  for (const CharCase& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ischn(c.ch), c.ischn);
    EXPECT_EQ(isch(c.ch), c.isch);
  }
}

}  // namespace
}  // namespace velquor

namespace velquor {
namespace {

// The edges of the bitmap's words and of the plane: a member found, a non-member not, and the
// count of members before one within its word.
TEST(BmpSet, MembersAtTheEdgesOfWordsAndOfThePlane) {
  BmpSet set;
  for (const char32_t ch : {U'\0', U'\x3F', U'\x40', U'\x7F', U'你', U'\uFFFF', U'\U00020000'})
    set.insert(ch);
  const struct {
    char32_t ch;
    bool member;
    std::uint32_t before_in_word;  // for a member
  } cases[] = {{0, true, 0},        {0x3F, true, 1},    {0x40, true, 0},   {0x41, false, 0},
               {0x7F, true, 1},     {U'你', true, 0},   {U'好', false, 0}, {0xFFFF, true, 0},
               {0x10000, false, 0}, {0x20000, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<std::uint32_t>(c.ch));
    EXPECT_EQ(set.contains(c.ch), c.member);
    if (c.member && c.ch < BmpSet::kEnd) {
      EXPECT_EQ(set.members_before_in_word(c.ch), c.before_in_word);
    }
  }
}

}  // namespace
}  // namespace velquor
