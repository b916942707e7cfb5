// SPDX-License-Identifier: MIT
#include "pinyin_match.h"

#include <algorithm>
#include <map>

#include "dict/chartests.h"
#include "syllable_query.h"

namespace velquor {

namespace {

bool is_letter(char32_t c) { return c >= U'a' && c <= U'z'; }

}  // namespace

ReadingIndex::ReadingIndex(const Tables& t) {
  // Each entry of the table: a character, then its run of letters and a tone digit.
  struct Entry {
    char32_t ch;
    std::string letters;
    std::uint8_t tone;
  };
  std::vector<Entry> entries;
  const std::u32string_view table = t.pytab;
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (ischn(table[i])) continue;
    const std::u32string_view run = entry_run(table, i);
    std::u32string_view letters = run;
    std::uint8_t tone = 0;
    if (!letters.empty() && letters.back() >= U'1' && letters.back() <= U'5') {
      tone = static_cast<std::uint8_t>(letters.back() - U'0');
      letters.remove_suffix(1);
    }
    if (letters.empty() || letters.size() > kLongestSyllable) continue;
    std::string spelling;
    for (const char32_t c : letters) {
      const char32_t lower = c >= U'A' && c <= U'Z' ? c + (U'a' - U'A') : c;
      if (!is_letter(lower)) break;
      spelling.push_back(static_cast<char>(lower));
    }
    if (spelling.size() != letters.size()) continue;  // not a syllable: a sign that is no letter
    entries.push_back({table[i], std::move(spelling), tone});
  }

  for (const Entry& e : entries) syllables_.push_back(e.letters);
  std::sort(syllables_.begin(), syllables_.end());
  syllables_.erase(std::unique(syllables_.begin(), syllables_.end()), syllables_.end());

  // Characters numbered in the order of their first entry; each keeps its readings in table order.
  std::map<char32_t, std::vector<SyllableReading>> by_character;
  std::vector<char32_t> order;
  for (const Entry& e : entries) {
    auto [it, added] = by_character.try_emplace(e.ch);
    if (added) order.push_back(e.ch);
    const SyllableReading r{*find(e.letters), e.tone};
    const bool known = std::any_of(it->second.begin(), it->second.end(), [&](const SyllableReading& k) {
      return k.syllable == r.syllable && k.tone == r.tone;
    });
    if (!known) it->second.push_back(r);
  }
  const char32_t highest = order.empty() ? 0 : *std::max_element(order.begin(), order.end());
  number_of_.assign(order.empty() ? 0 : highest + 1, 0);
  first_reading_.push_back(0);
  for (const char32_t ch : order) {
    const std::vector<SyllableReading>& rs = by_character[ch];
    readings_.insert(readings_.end(), rs.begin(), rs.end());
    first_reading_.push_back(static_cast<std::uint32_t>(readings_.size()));
    number_of_[ch] = static_cast<std::uint32_t>(first_reading_.size() - 1);
  }
}

std::optional<std::uint16_t> ReadingIndex::find(std::string_view spelling) const {
  const auto it = std::lower_bound(syllables_.begin(), syllables_.end(), spelling);
  if (it == syllables_.end() || *it != spelling) return std::nullopt;
  return static_cast<std::uint16_t>(it - syllables_.begin());
}

namespace {

// One letter of a query, with what the query says about the syllable it falls in.
struct QueryLetter {
  char letter;
  std::uint8_t marked_tone = 0;  // a tone mark on this letter
  bool part_ends = false;        // a blank, an apostrophe or a tone digit follows
  std::uint8_t ending_tone = 0;  // the tone digit that follows
};

bool is_blank(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000 || c == U'\'' || c == 0x2019; }

// The query as letters in the table's spelling: lower case; ü (and v) as v, but as u after j,
// q, x and y, where pinyin writes it so.
std::optional<std::vector<QueryLetter>> query_letters(std::u32string_view typed) {
  const std::optional<std::u32string> d = decomposed(narrowed(typed));  // ｂｊ is bj
  if (!d) return std::nullopt;
  std::vector<QueryLetter> out;
  for (std::size_t i = 0; i < d->size(); ++i) {
    char32_t c = (*d)[i];
    if (c >= U'A' && c <= U'Z') c += U'a' - U'A';
    if (is_blank(c)) {
      if (!out.empty()) out.back().part_ends = true;
    } else if (c >= U'1' && c <= U'5') {
      if (out.empty() || out.back().ending_tone != 0) return std::nullopt;
      out.back().part_ends = true;
      out.back().ending_tone = static_cast<std::uint8_t>(c - U'0');
    } else if (is_letter(c)) {
      QueryLetter l{static_cast<char>(c)};
      bool diaeresis = false;
      for (; i + 1 < d->size() && (*d)[i + 1] >= 0x0300 && (*d)[i + 1] <= 0x036F; ++i) {
        const char32_t mark = (*d)[i + 1];
        if (const auto tone = static_cast<std::uint8_t>(tone_of_mark(mark));
            tone != 0 && l.marked_tone == 0) {
          l.marked_tone = tone;
        } else if (mark == 0x0308 && c == U'u' && !diaeresis) {
          diaeresis = true;
        } else {
          return std::nullopt;
        }
      }
      if (diaeresis) l.letter = 'v';
      if (l.letter == 'v' && !out.empty() &&
          std::string_view("jqxy").find(out.back().letter) != std::string_view::npos &&
          !out.back().part_ends) {
        l.letter = 'u';
      }
      out.push_back(l);
    } else {
      return std::nullopt;
    }
  }
  return out;
}

// The table's spelling of letters typed as a syllable or its start: lue and nue are lüe and nüe.
std::string table_spelling(std::string letters) {
  if (letters == "lue" || letters == "nue") letters[1] = 'v';
  return letters;
}

}  // namespace

std::optional<PinyinQuery> PinyinQuery::compile(const ReadingIndex& index, std::u32string_view typed) {
  const std::optional<std::vector<QueryLetter>> letters = query_letters(typed);
  if (!letters || letters->empty() || letters->size() > kMaxLetters) return std::nullopt;
  const std::size_t n = letters->size();
  const std::vector<std::string>& syllables = index.syllables();

  // Per syllable, the parts (as start positions per length) it matches with any tone, and per
  // syllable and tone those it matches only with that tone.
  std::vector<Steps> any_tone(syllables.size(), Steps{});
  std::vector<Steps> with_tone(syllables.size() * 6, Steps{});
  for (std::size_t from = 0; from < n; ++from) {
    std::string spelled;
    std::uint8_t tone = 0;
    for (std::size_t to = from + 1; to <= n && to - from <= kMaxPart; ++to) {
      const QueryLetter& last = (*letters)[to - 1];
      spelled.push_back(last.letter);
      if (last.marked_tone != 0) {
        if (tone != 0) break;  // two tones in one syllable
        tone = last.marked_tone;
      }
      std::uint8_t part_tone = tone;
      if (last.ending_tone != 0) {
        if (part_tone != 0) break;
        part_tone = last.ending_tone;
      }
      const std::uint64_t bit = std::uint64_t{1} << from;
      const std::size_t k = to - from - 1;
      const std::string spelling = table_spelling(spelled);
      if (const std::optional<std::uint16_t> whole = index.find(spelling)) {
        (part_tone != 0 ? with_tone[std::size_t{*whole} * 6 + part_tone] : any_tone[*whole])[k] |= bit;
      }
      if (part_tone == 0) {
        // The first letter, or zh, ch and sh whole; at the query's end, any leading part.
        const bool initial =
            to - from == 1 || (to - from == 2 && spelled[1] == 'h' &&
                               std::string_view("zcs").find(spelled[0]) != std::string_view::npos);
        if (initial || to == n) {
          for (auto it = std::lower_bound(syllables.begin(), syllables.end(), spelling);
               it != syllables.end() && it->starts_with(spelling); ++it) {
            any_tone[static_cast<std::size_t>(it - syllables.begin())][k] |= bit;
          }
        }
      }
      if (last.part_ends) break;
    }
  }
  // The query must be readable from its start to its end by some cut into syllables of the
  // table, whatever their tones.
  Steps reachable{};
  for (const std::vector<Steps>* parts : {&any_tone, &with_tone}) {
    for (const Steps& s : *parts) {
      for (std::size_t k = 0; k < kMaxPart; ++k) reachable[k] |= s[k];
    }
  }
  std::uint64_t reached = 1;
  for (std::size_t i = 0; i < n; ++i) {
    if (!(reached >> i & 1)) continue;
    for (std::size_t k = 0; k < kMaxPart; ++k) {
      if (reachable[k] >> i & 1) reached |= std::uint64_t{1} << (i + k + 1);
    }
  }
  if (!(reached >> n & 1)) return std::nullopt;

  PinyinQuery q(index);
  q.end_bit_ = std::uint64_t{1} << n;
  q.steps_.assign(index.character_count(), Steps{});
  for (std::uint32_t c = 1; c <= index.character_count(); ++c) {
    Steps& s = q.steps_[c - 1];
    for (const SyllableReading& r : index.readings_of(c)) {
      for (std::size_t k = 0; k < kMaxPart; ++k) {
        s[k] |= any_tone[r.syllable][k];
        if (r.tone != 0) s[k] |= with_tone[r.syllable * 6u + r.tone][k];
      }
    }
  }
  return q;
}

bool PinyinQuery::matches(std::u32string_view text) const {
  std::uint64_t reached = 0;
  for (const char32_t ch : text) {
    reached = step(reached | 1, ch);
    if (reached & end_bit_) return true;
  }
  return false;
}

std::optional<PinyinQuery::Span> PinyinQuery::find(std::u32string_view text, std::size_t from) const {
  for (std::size_t begin = from; begin < text.size(); ++begin) {
    std::optional<std::size_t> end;
    std::uint64_t reached = 1;
    for (std::size_t i = begin; i < text.size() && reached != 0; ++i) {
      reached = step(reached, text[i]);
      if (reached & end_bit_) end = i + 1;
    }
    if (end) return Span{begin, *end};
  }
  return std::nullopt;
}

}  // namespace velquor
