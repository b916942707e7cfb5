// SPDX-License-Identifier: MIT
#include "words_text.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "readin.h"
#include "tab_separated.h"

namespace velquor {

namespace {

std::optional<std::uint32_t> parse_cost(std::u32string_view s) {
  if (s.empty() || s.size() > 10) return std::nullopt;
  std::uint64_t value = 0;
  for (const char32_t c : s) {
    if (c < U'0' || c > U'9') return std::nullopt;
    value = value * 10 + (c - U'0');
  }
  if (value > 0xFFFFFFFF) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

}  // namespace

WordsText parse_words_text(const std::string& path, std::u32string_view text) {
  WordsText out;
  bool have_unknown_cost = false;
  for_each_line(text, [&](std::size_t number, std::u32string_view line) {
    const auto fail = [&](const std::string& fault) {
      throw DataFileError(path, "line " + std::to_string(number) + ": " + fault);
    };
    if (line.empty() || line[0] == U'#') return;
    const std::vector<std::u32string_view> fields = split_tabs(line);
    if (fields[0] == U"unknown-cost") {
      if (have_unknown_cost) fail("a second unknown-cost line");
      if (!out.words.empty()) fail("the unknown-cost line comes after words");
      const auto cost = fields.size() == 2 ? parse_cost(fields[1]) : std::nullopt;
      if (!cost) fail("unknown-cost takes one number below 2^32");
      out.unknown_cost = *cost;
      have_unknown_cost = true;
      return;
    }
    if (fields.size() != 3) fail("a word line has three fields separated by tabs: headword, reading, cost");
    if (!have_unknown_cost) fail("a word comes before the unknown-cost line");
    const std::u32string_view headword = fields[0];
    if (headword.empty()) fail("empty headword");
    const auto syllables = count_syllables(fields[1]);
    if (!syllables)
      fail("the reading is not syllables of lower-case letters each ending in a tone digit 1-5");
    if (*syllables != headword.size()) {
      fail("the reading has " + std::to_string(*syllables) + " syllables for " +
           std::to_string(headword.size()) + " characters");
    }
    const auto cost = parse_cost(fields[2]);
    if (!cost) fail("the cost is not a number below 2^32");
    if (!out.words.empty() && !(out.words.back().headword < headword)) {
      fail(out.words.back().headword == headword ? "the headword is repeated"
                                                 : "the headword is out of order (code point order)");
    }
    std::string reading;
    for (const char32_t c : fields[1]) reading.push_back(static_cast<char>(c));  // ASCII, checked above
    out.words.push_back({std::u32string(headword), std::move(reading), *cost});
  });
  if (!have_unknown_cost) throw DataFileError(path, "has no unknown-cost line");
  return out;
}

}  // namespace velquor
