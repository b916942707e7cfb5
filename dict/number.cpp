// SPDX-License-Identifier: MIT
#include "number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace velquor {

namespace {

// Walks a text while skipping the signs that value() ignores wherever they stand.
class Cursor {
 public:
  explicit Cursor(std::u32string_view text) : text_(text) {}
  char32_t peek() {
    while (pos_ < text_.size() && is_ignored(text_[pos_])) ++pos_;
    return pos_ < text_.size() ? text_[pos_] : U'\0';
  }
  void next() { ++pos_; }
  std::size_t mark() const { return pos_; }
  void reset(std::size_t mark) { pos_ = mark; }

 private:
  static bool is_ignored(char32_t ch) { return ch == U' ' || ch == U'\t' || ch == U'\n'; }
  std::u32string_view text_;
  std::size_t pos_ = 0;
};

bool is_digit(char32_t ch) { return ch >= U'0' && ch <= U'9'; }

char32_t upper(char32_t ch) { return ch >= U'a' && ch <= U'z' ? ch - (U'a' - U'A') : ch; }

int digit_in_base(char32_t ch, int base) {
  int d = -1;
  if (is_digit(ch))
    d = static_cast<int>(ch - U'0');
  else if (upper(ch) >= U'A' && upper(ch) <= U'F')
    d = static_cast<int>(upper(ch) - U'A') + 10;
  return d < base ? d : -1;
}

double whole_number(Cursor& c, int base) {
  double n = 0;
  for (int d = digit_in_base(c.peek(), base); d >= 0; d = digit_in_base(c.peek(), base)) {
    n = n * base + d;
    c.next();
  }
  return n;
}

// Appends the digits at the cursor to out; returns how many there were.
std::size_t take_digits(Cursor& c, std::string& out) {
  std::size_t count = 0;
  for (; is_digit(c.peek()); c.next(), ++count) out.push_back(static_cast<char>(c.peek()));
  return count;
}

}  // namespace

double value(std::u32string_view text) {
  // The common case, a stroke count: a few plain digits and nothing else.
  if (!text.empty() && text.size() <= 15 &&
      std::all_of(text.begin(), text.end(), [](char32_t ch) { return is_digit(ch); })) {
    double n = 0;
    for (const char32_t d : text) n = n * 10 + static_cast<double>(d - U'0');
    return n;
  }
  Cursor c(text);
  if (c.peek() == U'&') {
    c.next();
    const char32_t kind = upper(c.peek());
    if (kind != U'H' && kind != U'O') return 0;
    c.next();
    return whole_number(c, kind == U'H' ? 16 : 8);
  }

  std::string number;  // rebuilt in the form std::from_chars reads: -123.45e-6
  if (c.peek() == U'-' || c.peek() == U'+') {
    if (c.peek() == U'-') number.push_back('-');
    c.next();
  }
  const std::size_t whole_digits = take_digits(c, number);
  std::size_t fraction_digits = 0;
  if (c.peek() == U'.') {
    c.next();
    number.push_back('.');
    fraction_digits = take_digits(c, number);
  }
  if (whole_digits + fraction_digits == 0) return 0;

  std::int64_t exponent = 0;
  const std::size_t before_exponent = c.mark();
  if (const char32_t e = upper(c.peek()); e == U'E' || e == U'D') {
    c.next();
    std::string digits = "e";
    if (c.peek() == U'-' || c.peek() == U'+') {
      digits.push_back(static_cast<char>(c.peek()));
      c.next();
    }
    if (take_digits(c, digits) > 0) {
      number += digits;
      const bool negative = digits[1] == '-';
      // Saturate: an exponent this large decides the result on its own.
      for (char d : digits) {
        if (d < '0' || d > '9') continue;
        exponent = std::min<std::int64_t>(exponent * 10 + (d - '0'), 1'000'000'000);
      }
      if (negative) exponent = -exponent;
    } else {
      c.reset(before_exponent);  // "12E" is 12: an exponent without digits is not read
    }
  }

  double result = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), result);
  (void)end;
  if (error == std::errc::result_out_of_range) {
    // Beyond double: decide between overflow and underflow from the decimal magnitude.
    const std::size_t first = number.find_first_of("123456789");
    if (first == std::string::npos) return 0;
    const std::size_t point =
        number.find('.') == std::string::npos ? number.find_first_of("eE") : number.find('.');
    const std::int64_t digits_before_point =
        static_cast<std::int64_t>(point == std::string::npos ? number.size() : point) -
        static_cast<std::int64_t>(first);
    const bool huge = digits_before_point + exponent > 0;
    const double magnitude = huge ? std::numeric_limits<double>::infinity() : 0.0;
    return number[0] == '-' ? -magnitude : magnitude;
  }
  return result;
}

std::u32string number_text(double number) {
  if (number == 0) return U"0";  // also for -0
  if (std::isinf(number)) return number < 0 ? U"-∞" : U"∞";
  char buffer[512];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::fixed);
  if (error != std::errc()) return U"?";  // cannot happen: the buffer holds any double
  return std::u32string(buffer, end);
}

}  // namespace velquor
