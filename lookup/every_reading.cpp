// SPDX-License-Identifier: MIT
#include "every_reading.h"

#include <algorithm>

#include "definitions.h"

namespace velquor {

std::u32string table_form(std::u32string_view syllable) {
  std::u32string out;
  out.reserve(syllable.size());
  for (std::size_t i = 0; i < syllable.size(); ++i) {
    const char32_t c = syllable[i];
    if (c == U'u' && i + 1 < syllable.size() && syllable[i + 1] == U':') {
      out += U'v';
      ++i;
    } else {
      out += (c >= U'A' && c <= U'Z') ? c - U'A' + U'a' : c;
    }
  }
  return out;
}

namespace {

// Letters and a tone digit: an entry read as a letter or a number is no reading of the character.
bool is_syllable(std::u32string_view raw) {
  if (raw.size() < 2 || raw.back() < U'1' || raw.back() > U'5') return false;
  raw.remove_suffix(1);
  return std::all_of(raw.begin(), raw.end(), [](char32_t c) { return c >= U'a' && c <= U'z'; });
}

}  // namespace

std::span<const std::u32string> DefinedReadings::readings_of(char32_t ch) {
  const auto known = known_.find(ch);
  if (known != known_.end()) return known->second;
  std::vector<std::u32string> readings;
  for (const Definition& d : define_word(table_, std::u32string(1, ch))) {
    if (d.syllables.size() != 1) continue;
    std::u32string raw = table_form(d.syllables[0]);
    if (!is_syllable(raw)) continue;
    if (std::find(readings.begin(), readings.end(), raw) == readings.end())
      readings.push_back(std::move(raw));
  }
  return known_.emplace(ch, std::move(readings)).first->second;
}

}  // namespace velquor
