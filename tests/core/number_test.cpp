// SPDX-License-Identifier: MIT
#include "dict/number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace velquor {
namespace {

// A named case: a text and the number value should read from its start.
struct ValueCase {
  const char* name;
  std::u32string_view text;
  double value;
};

// The rows show that value reads the longest leading number and gives 0 if there is none. Blanks,
// tabs and line feeds are skipped even between digits, so " 1 \t2\n3" gives 123. E or D begins an
// exponent only when digits follow, so 12E gives 12, and &H or &O begins hexadecimal or octal.
const ValueCase kValues[] = {
    {"digits", U"12", 12},
    {"stops at a comma", U"12,x", 12},
    {"nothing to read", U",x", 0},
    {"empty", U"", 0},
    {"blanks, tabs and line feeds are ignored anywhere", U" 1 \t2\n3", 123},
    {"stops at a letter", U"12ab", 12},
    {"decimal fraction", U"12.5", 12.5},
    {"leading point", U".5", 0.5},
    {"signs", U"-7", -7},
    {"plus sign", U"+7", 7},
    {"exponent E", U"3E2", 300},
    {"exponent D in lower case", U"3d2", 300},
    {"negative exponent", U"25E-1", 2.5},
    {"exponent without digits is not read", U"12E", 12},
    {"exponent sign without digits", U"12E+x", 12},
    {"a letter first gives 0", U"E5", 0},
    {"hexadecimal", U"&H1F", 31},
    {"octal", U"&o17", 15},
    {"ampersand without H or O", U"&12", 0},
    {"Chinese text", U"中", 0},
    {"underflow gives 0", U"1E-400", 0},
    {"fraction with a large exponent", U"0.001E310", 1e307},
    {"large mantissa with a small negative exponent", U"100E-330", 0},
};

TEST(Value, ReadsTheNumberATextStartsWith) {
  for (const ValueCase& c : kValues) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(value(c.text), c.value);
  }
}

// Overflow gives a signed infinity instead of an error, whether it comes from the exponent, from
// 400 nines, or from a twenty-digit exponent. Zero stays 0 under any exponent.
TEST(Value, HugeRunsSaturateInsteadOfFailing) {
  EXPECT_EQ(value(U"1E400"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(value(U"-1E99999999999999999999"), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(value(std::u32string(400, U'9')), std::numeric_limits<double>::infinity());
  EXPECT_DOUBLE_EQ(value(U"1" + std::u32string(300, U'0')), 1e300);
  EXPECT_EQ(value(U"0E99999999999"), 0);
  // A negative exponent does not save a mantissa that is too large for it.
  EXPECT_EQ(value(U"1" + std::u32string(400, U'0') + U"E-10"), std::numeric_limits<double>::infinity());
}

struct TextCase {
  const char* name;
  double number;
  std::u32string_view text;
};

// Negative zero is written without its sign, infinity as ∞, and 1e20 as 21 plain digits.
const TextCase kTexts[] = {
    {"whole number, no blank or point", 12, U"12"},
    {"zero", 0, U"0"},
    {"negative zero", -0.0, U"0"},
    {"fraction", 12.5, U"12.5"},
    {"small fraction", 0.001, U"0.001"},
    {"negative", -3, U"-3"},
    {"large whole number has no exponent", 1e20, U"100000000000000000000"},
    {"infinity", std::numeric_limits<double>::infinity(), U"∞"},
};

TEST(NumberText, ShortestPlainDecimal) {
  for (const TextCase& c : kTexts) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(number_text(c.number), c.text);
  }
}

TEST(NumberText, ReadsBackToTheSameNumber) {
  // The round trip is compared exactly, so number_text must write enough digits for every value
  // here. That includes 1/3 and the smallest subnormal, 5e-324.
  for (const double n : {0.1, 1.0 / 3, 123456789.125, 1e300, 5e-324}) {
    EXPECT_EQ(value(number_text(n)), n) << n;
  }
}

}  // namespace
}  // namespace velquor
