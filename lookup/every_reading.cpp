// SPDX-License-Identifier: MIT
#include "every_reading.h"

#include <algorithm>
#include <set>

#include "dict/utf8_text.h"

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
  // The entries whose simplified or traditional headword is the character: in each index they come
  // first among those that start with it, a word sorting after its own first character. Only their
  // readings and usage are read, not their senses.
  const std::string utf8 = text_to_utf8(std::u32string_view(&ch, 1));
  std::vector<std::pair<std::uint32_t, std::uint32_t>> entries;  // {usage, entry}
  const auto [s_first, s_last] = table_.simplified_range(utf8);
  for (std::uint32_t i = s_first; i < s_last; ++i) {
    const RawEntry e = table_.heading(i);
    if (e.simplified != utf8) break;
    entries.emplace_back(e.usage, i);
  }
  const auto [t_first, t_last] = table_.traditional_range(utf8);
  for (std::uint32_t k = t_first; k < t_last; ++k) {
    const std::uint32_t i = table_.by_traditional(k);
    const RawEntry e = table_.heading(i);
    if (e.traditional != utf8) break;
    entries.emplace_back(e.usage, i);
  }
  // Most used first, the table's order among equals, as the character's card lists them.
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first > b.first : a.second < b.second;
  });
  std::vector<std::u32string> readings;
  for (const auto& [usage, i] : entries) {
    const std::string_view written = table_.heading(i).readings;  // ASCII
    std::u32string raw = table_form(std::u32string(written.begin(), written.end()));
    if (!is_syllable(raw)) continue;
    if (std::find(readings.begin(), readings.end(), raw) == readings.end())
      readings.push_back(std::move(raw));
  }
  return known_.emplace(ch, std::move(readings)).first->second;
}

std::span<const std::u32string> TableReadings::readings_of(char32_t ch) {
  const auto known = known_.find(ch);
  if (known != known_.end()) return known->second;
  std::vector<std::u32string> readings;
  const std::string_view all = table_.readings_of(ch);  // ASCII syllables, one blank between
  for (std::size_t start = 0; start < all.size();) {
    const std::size_t end = std::min(all.find(' ', start), all.size());
    readings.emplace_back(all.begin() + static_cast<std::ptrdiff_t>(start),
                          all.begin() + static_cast<std::ptrdiff_t>(end));
    start = end + 1;
  }
  return known_.emplace(ch, std::move(readings)).first->second;
}

std::vector<std::pair<char32_t, std::string>> every_characters_readings(const DefinitionTable& table) {
  std::set<char32_t> characters;
  for (std::uint32_t i = 0; i < table.size(); ++i) {
    const RawEntry e = table.heading(i);
    for (const std::string_view headword : {e.simplified, e.traditional}) {
      const std::u32string text = utf8_to_text(headword);
      if (text.size() == 1) characters.insert(text[0]);
    }
  }
  DefinedReadings every(table);
  std::vector<std::pair<char32_t, std::string>> out;
  for (const char32_t ch : characters) {
    std::string joined;
    for (const std::u32string& r : every.readings_of(ch)) {
      if (!joined.empty()) joined += ' ';
      joined += text_to_utf8(r);
    }
    if (!joined.empty()) out.emplace_back(ch, std::move(joined));
  }
  return out;
}

}  // namespace velquor
