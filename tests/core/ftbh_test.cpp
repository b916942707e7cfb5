// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "lookup/lookup.h"

namespace velquor {
namespace {

struct CountCase {
  const char* name;
  std::u32string_view ft;
  CountSettings settings;
  std::u32string_view counts;
};

const CountSettings kTotal{};  // total on, ","
// Gives one count for each character, joined by a comma.
const CountSettings kEach{false, U","};

// 中 has two entries; 空 has an empty run.
const Tables kTables = make_tables(U"", U"中4国8中9空。十2");

// Worked totals: 中4 plus 国8 gives 12, and 中 uses only its first entry, 4, never 9. A character
// that is not found leaves the sum, but one after the last found character follows the total after
// a separator. 中国十 sums 4 + 8 + 2 = 14, then the separator 1 and x give 141x. 空 has an empty run,
// which adds 0 or makes an empty piece.
const CountCase kCases[] = {
    {"total", U"中国", kTotal, U"12"},
    {"each", U"中国", kEach, U"4,8"},
    {"total, missing in the middle is dropped", U"中x国", kTotal, U"12"},
    {"total, missing last follows the total", U"中国x", kTotal, U"12,x"},
    {"total, missing first is dropped", U"x中国", kTotal, U"12"},
    {"total, only missing characters", U"xy", kTotal, U"x,y"},
    {"each, missing character copied", U"中x国", kEach, U"4,x,8"},
    {"first entry of a character with several", U"中", kEach, U"4"},
    {"multi-character separator never leads", U"x中", {false, U"; "}, U"x; 4"},
    {"multi-character separator, total", U"中x", {true, U"; "}, U"4; x"},
    {"total, empty run adds 0", U"中空", kTotal, U"4"},
    {"total, only an empty run gives 0", U"空", kTotal, U"0"},
    {"each, empty run is an empty piece", U"中空国", kEach, U"4,,8"},
    {"digit separator does not change the sum", U"中x国", {true, U"1"}, U"12"},
    {"digit separator after the total", U"中国x", {true, U"1"}, U"121x"},
    {"separator equal to the total's first digit", U"中国十x", {true, U"1"}, U"141x"},
    {"digits of the input are copied, not looked up", U"4中", kEach, U"4,4"},
    {"letters in the input are not looked up", U"中a", kTotal, U"4,a"},
    {"empty separator", U"中国", {false, U""}, U"48"},
    {"character outside the BMP is one piece", U"\U0001F600中", kEach, U"\U0001F600,4"},
};

TEST(Ftbh, Cases) {
  for (const CountCase& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ftbh(kTables, c.ft, c.settings), c.counts);
  }
}

struct TotalCase {
  const char* name;
  std::u32string_view ft;
  double total;
};

// The total is a double, and characters that are not found add nothing wherever they stand.
TEST(StrokeTotal, Cases) {
  const TotalCase cases[] = {
      {"found characters add up", U"中国", 12},
      {"missing characters add nothing, wherever they stand", U"x中y国z", 12},
      {"only missing characters give 0", U"xy", 0},
      {"empty text gives 0", U"", 0},
      {"first entry of a character with several", U"中中", 8},
      {"empty run adds 0", U"中空", 4},
      {"digits of the input are not looked up", U"4中", 4},
  };
  for (const TotalCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(stroke_total(kTables, c.ft), c.total);
  }
}

// The accent after 中 joins it into one user-perceived character, so only 中's 4 counts; the accent
// alone is its own character and counts 8.
TEST(StrokeTotal, ACharacterIsCountedByItsFirstCodePoint) {
  // The table knows the combining acute accent too; after 中 it belongs to 中 and adds nothing.
  const Tables with_mark = make_tables(U"", U"中4\u03018");
  EXPECT_EQ(stroke_total(with_mark, U"中\u0301"), 4);
  EXPECT_EQ(stroke_total(with_mark, U"\u0301"), 8);
}

// The total reads each run as a number with an optional exponent: 3E2 counts 300 and 12AB counts
// 12, so the sum is 312. 9E999 is past the range of a double and prints ∞. Counting each character
// copies the runs as they stand.
TEST(Ftbh, OddRunsNeverBreakTheTotal) {
  const Tables odd = make_tables(U"", U"大3E2小12AB巨9E999零0E99999");
  EXPECT_EQ(ftbh(odd, U"大小", kTotal), U"312");
  EXPECT_EQ(ftbh(odd, U"大小", kEach), U"3E2,12AB");
  EXPECT_EQ(ftbh(odd, U"巨大", kTotal), U"∞");
  EXPECT_EQ(ftbh(odd, U"零", kTotal), U"0");
}

TEST(Ftbh, NoInputLengthLimit) {
  const std::u32string ft(50000, U'国');
  // 50000 characters at 8 strokes each give 400000.
  EXPECT_EQ(ftbh(kTables, ft, kTotal), U"400000");
}

}  // namespace
}  // namespace velquor
