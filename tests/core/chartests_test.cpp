// SPDX-License-Identifier: MIT
#include "dict/chartests.h"

#include <gtest/gtest.h>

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
