// SPDX-License-Identifier: MIT
#include "words_text.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "readin.h"

namespace velquor {

namespace {

// Every tab splits, and empty fields are kept: a\t\tb gives three fields, the middle empty. A line
// with no tab gives one field, so fields[0] always exists.
std::vector<std::u32string_view> split_tabs(std::u32string_view line) {
  std::vector<std::u32string_view> fields;
  for (std::size_t start = 0;;) {
    const std::size_t tab = line.find(U'\t', start);
    fields.push_back(line.substr(start, tab == std::u32string_view::npos ? tab : tab - start));
    if (tab == std::u32string_view::npos) return fields;
    start = tab + 1;
  }
}

std::optional<std::uint32_t> parse_cost(std::u32string_view s) {
  // At most ten digits keeps value below 10^10, so it cannot overflow 64 bits before the check
  // against 2^32 - 1. Leading zeros are allowed.
  if (s.empty() || s.size() > 10) return std::nullopt;
  std::uint64_t value = 0;
  for (const char32_t c : s) {
    if (c < U'0' || c > U'9') return std::nullopt;
    value = value * 10 + (c - U'0');
  }
  if (value > 0xFFFFFFFF) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

// The syllables of reading when each is lower-case letters then a tone digit, else nullopt.
std::optional<std::size_t> count_syllables(std::u32string_view reading) {
  // letters counts the letters since the last digit. yin2hang2 gives 2. A digit with no letters
  // before it, letters left at the end (yin2h), or an empty reading gives nullopt.
  std::size_t count = 0, letters = 0;
  for (const char32_t c : reading) {
    if (c >= U'a' && c <= U'z') {
      ++letters;
    } else if (c >= U'1' && c <= U'5' && letters > 0) {
      ++count;
      letters = 0;
    } else {
      return std::nullopt;
    }
  }
  if (letters > 0 || count == 0) return std::nullopt;
  return count;
}

}  // namespace

WordsText parse_words_text(const std::string& path, std::u32string_view text) {
  WordsText out;
  bool have_unknown_cost = false;
  std::size_t number = 0;
  for (std::size_t start = 0; start < text.size();) {
    // The last line has no newline, so find gives npos and min clamps it to the end. A final
    // newline sets start to text.size(), which ends the loop without an empty line.
    const std::size_t end = std::min(text.find(U'\n', start), text.size());
    const std::u32string_view line = text.substr(start, end - start);
    start = end + 1;
    // Every line counts, blank and comment lines too, so the numbers in errors match the file's
    // lines.
    ++number;
    const auto fail = [&](const std::string& fault) {
      throw DataFileError(path, "line " + std::to_string(number) + ": " + fault);
    };
    if (line.empty() || line[0] == U'#') continue;
    const std::vector<std::u32string_view> fields = split_tabs(line);
    // The unknown-cost line may appear once, only before any word.
    if (fields[0] == U"unknown-cost") {
      if (have_unknown_cost) fail("a second unknown-cost line");
      if (!out.words.empty()) fail("the unknown-cost line comes after words");
      const auto cost = fields.size() == 2 ? parse_cost(fields[1]) : std::nullopt;
      if (!cost) fail("unknown-cost takes one number below 2^32");
      out.unknown_cost = *cost;
      have_unknown_cost = true;
      continue;
    }
    if (fields.size() != 3) fail("a word line has three fields separated by tabs: headword, reading, cost");
    if (!have_unknown_cost) fail("a word comes before the unknown-cost line");
    const std::u32string_view headword = fields[0];
    if (headword.empty()) fail("empty headword");
    const auto syllables = count_syllables(fields[1]);
    if (!syllables)
      fail("the reading is not syllables of lower-case letters each ending in a tone digit 1-5");
    // headword.size() counts code points, so each character needs one syllable.
    if (*syllables != headword.size()) {
      fail("the reading has " + std::to_string(*syllables) + " syllables for " +
           std::to_string(headword.size()) + " characters");
    }
    const auto cost = parse_cost(fields[2]);
    if (!cost) fail("the cost is not a number below 2^32");
    // Headwords must strictly increase in code point order, which also refuses a repeated
    // headword.
    if (!out.words.empty() && !(out.words.back().headword < headword)) {
      fail(out.words.back().headword == headword ? "the headword is repeated"
                                                 : "the headword is out of order (code point order)");
    }
    std::string reading;
    // count_syllables let through only a to z and 1 to 5, so each code point is below 0x80 and
    // fits in one char.
    for (const char32_t c : fields[1]) reading.push_back(static_cast<char>(c));  // ASCII, checked above
    out.words.push_back({std::u32string(headword), std::move(reading), *cost});
  }
  // A file with no unknown-cost line is refused even when it holds no words.
  if (!have_unknown_cost) throw DataFileError(path, "has no unknown-cost line");
  return out;
}

}  // namespace velquor
