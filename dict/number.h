// SPDX-License-Identifier: MIT
// Reading a stroke count from text, and writing a number back as text.
#pragma once

#include <string>
#include <string_view>

namespace velquor {

// The number a text starts with. Blanks, tabs and line feeds are ignored wherever they stand;
// then an optional sign, digits, an optional decimal point with more digits and an optional
// exponent (E or D in either case, an optional sign, digits) are read as far as they go. A text
// starting with &H or &O is read as a hexadecimal or octal whole number instead. A text that
// offers no number is worth 0. value(U"12,x") is 12, value(U"3E2") is 300, value(U",x") is 0.
// A number beyond the range of double is infinity; one too small to represent is 0.
double value(std::u32string_view text);

// The shortest plain decimal form of a number: 12, 12.5, 0.001, 100000000000000000000; no
// blank in front, no exponent, a minus sign only for negative numbers. Infinity is written ∞.
std::u32string number_text(double number);

}  // namespace velquor
