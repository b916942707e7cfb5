// SPDX-License-Identifier: MIT
// Which signs make the Latin words and numbers that word-aware conversion copies whole, and where
// such a run ends.
#include "lookup/sign_runs.h"

#include <gtest/gtest.h>

namespace velquor {
namespace {

TEST(SignRuns, SignsOfARun) {
  const std::pair<char32_t, bool> cases[] = {
      {U'A', true},       {U'z', true},       {U'0', true},       {U'9', true},           {U'À', true},
      {U'ɏ', true},       {U'０', true},      {U'９', true},      {U'Ａ', true},          {U'ｚ', true},
      {U' ', false},      {U'@', false},      {U'[', false},      {U'×', false},          {U'÷', false},
      {U'ɐ', false},      {U'中', false},     {U'，', false},     {U'＿', false},         {U'｛', false},
      {U'\uFF0F', false}, {U'\uFF1A', false}, {U'\uFF20', false}, {U'\U00020000', false},
  };
  for (const auto& [c, sign] : cases) EXPECT_EQ(is_run_sign(c), sign) << std::hex << static_cast<unsigned>(c);
}

// The quick answer for the characters between the Latin letters and the full-width forms agrees
// with the letters' and digits' own tests everywhere.
TEST(SignRuns, QuickAnswerAgreesEverywhere) {
  for (char32_t c = 0; c < 0x30000; ++c) {
    ASSERT_EQ(is_run_sign(c), is_run_letter(c) || is_run_digit(c)) << std::hex << static_cast<unsigned>(c);
  }
}

TEST(SignRuns, WhereARunEnds) {
  const struct {
    std::u32string_view keys;
    std::size_t start, end;
  } cases[] = {
      {U"iPhone很好", 0, 6}, {U"don't", 0, 5}, {U"3.14元", 0, 4},   {U"a.b", 0, 1},
      {U"3'4", 0, 1},        {U"ok'", 0, 2},   {U"Ｑｔ６中", 0, 3}, {U"中Qt 6", 1, 3},
  };
  for (const auto& c : cases) EXPECT_EQ(run_end(c.keys, c.start), c.end) << c.keys.size();
}

}  // namespace
}  // namespace velquor
