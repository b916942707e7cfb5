// SPDX-License-Identifier: MIT
#include "definitions.h"

#include <algorithm>
#include <functional>
#include <unordered_set>

#include "dict/utf8_text.h"
#include "tone_marks.h"

namespace velquor {

namespace {

std::vector<std::string_view> split(std::string_view text, char sep) {
  std::vector<std::string_view> parts;
  if (text.empty()) return parts;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(sep, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// "個|个[ge4]" or "本[ben3]".
WordReference reference(std::string_view text) {
  const std::size_t open = text.find('[');
  const std::string_view heads = text.substr(0, open);
  const std::string_view reading =
      open == std::string_view::npos ? std::string_view() : text.substr(open + 1, text.size() - open - 2);
  const std::size_t bar = heads.find('|');
  const std::string_view traditional = heads.substr(0, bar);
  const std::string_view simplified = bar == std::string_view::npos ? heads : heads.substr(bar + 1);
  return {utf8_to_text(simplified), utf8_to_text(traditional), utf8_to_text(reading)};
}

Definition decode(const RawEntry& raw) {
  Definition d;
  d.simplified = utf8_to_text(raw.simplified);
  d.traditional = utf8_to_text(raw.traditional);
  for (std::string_view s : split(raw.readings, ' ')) d.syllables.push_back(utf8_to_text(s));
  for (std::string_view s : split(raw.senses, '/')) d.senses.push_back(utf8_to_text(s));
  for (std::string_view s : split(raw.classifiers, ',')) d.classifiers.push_back(reference(s));
  for (std::string_view s : split(raw.variants, ',')) d.variants.push_back(reference(s));
  d.usage = raw.usage;
  return d;
}

// The entries once each, most used first, the table's order among equals.
std::vector<std::uint32_t> by_usage(const DefinitionTable& table, std::vector<std::uint32_t> ids) {
  std::vector<std::pair<std::uint32_t, std::uint32_t>> keyed;  // {usage, entry}
  for (std::uint32_t i : ids) keyed.emplace_back(table.entry(i).usage, i);
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first > b.first : a.second < b.second;
  });
  ids.clear();
  for (const auto& [usage, i] : keyed) {
    if (ids.empty() || std::find(ids.end() - 1, ids.end(), i) == ids.end()) ids.push_back(i);
  }
  return ids;
}

// The entries, most used first, the table's order among equals, at most limit.
std::vector<Definition> ranked(const DefinitionTable& table, const std::vector<std::uint32_t>& ids,
                               std::size_t limit) {
  std::vector<Definition> out;
  for (std::uint32_t i : by_usage(table, ids)) {
    if (out.size() == limit) break;
    out.push_back(decode(table.entry(i)));
  }
  return out;
}

// The entries whose simplified or traditional headword is word, or starts with it (prefix).
std::vector<std::uint32_t> headword_matches(const DefinitionTable& table, const std::string& word,
                                            bool prefix) {
  std::vector<std::uint32_t> ids;
  const auto [s_first, s_last] = table.simplified_range(word);
  for (std::uint32_t i = s_first; i < s_last; ++i) {
    if (prefix || table.entry(i).simplified == word) ids.push_back(i);
  }
  const auto [t_first, t_last] = table.traditional_range(word);
  for (std::uint32_t k = t_first; k < t_last; ++k) {
    const std::uint32_t i = table.by_traditional(k);
    if (prefix || table.entry(i).traditional == word) ids.push_back(i);
  }
  return ids;
}

bool is_word_byte(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// ASCII letters to lower case (senses are English; other bytes stay as they are).
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// One syllable of a reading as the query and the table write it: its letters (lower case, ü as v)
// and its tone (1-5, 0 for none given).
struct Syllable {
  std::string letters;
  int tone = 0;
};

// The table's pinyin "Zhong1 guo2 lu:e4" as {zhong,1} {guo,2} {lve,4}; signs that are no
// syllable (a comma) are left out.
std::vector<Syllable> table_syllables(std::string_view pinyin) {
  std::vector<Syllable> out;
  for (std::string_view s : split(pinyin, ' ')) {
    Syllable syllable;
    for (std::size_t i = 0; i < s.size(); ++i) {
      const char c = lower(s[i]);
      if (c == 'u' && i + 1 < s.size() && s[i + 1] == ':') {
        syllable.letters.push_back('v');
        ++i;
      } else if (c >= 'a' && c <= 'z') {
        syllable.letters.push_back(c);
      } else if (c >= '1' && c <= '5') {
        syllable.tone = c - '0';
      }
    }
    if (!syllable.letters.empty()) out.push_back(std::move(syllable));
  }
  return out;
}

// A pinyin query, letter by letter: each letter with the tone a mark on it gives (0 for none),
// and after it whether a syllable must end there (a blank, an apostrophe or a tone digit follows)
// and with which tone (a digit; 0 for any).
struct QueryLetter {
  char letter;
  int marked_tone = 0;
  bool syllable_ends = false;
  int ending_tone = 0;
};

// The tone-marked vowels: base letter and tone.
struct MarkedVowel {
  char32_t sign;
  char letter;
  int tone;
};
constexpr MarkedVowel kMarked[] = {
    {U'ā', 'a', 1}, {U'á', 'a', 2}, {U'ǎ', 'a', 3}, {U'à', 'a', 4}, {U'ē', 'e', 1}, {U'é', 'e', 2},
    {U'ě', 'e', 3}, {U'è', 'e', 4}, {U'ī', 'i', 1}, {U'í', 'i', 2}, {U'ǐ', 'i', 3}, {U'ì', 'i', 4},
    {U'ō', 'o', 1}, {U'ó', 'o', 2}, {U'ǒ', 'o', 3}, {U'ò', 'o', 4}, {U'ū', 'u', 1}, {U'ú', 'u', 2},
    {U'ǔ', 'u', 3}, {U'ù', 'u', 4}, {U'ǖ', 'v', 1}, {U'ǘ', 'v', 2}, {U'ǚ', 'v', 3}, {U'ǜ', 'v', 4},
    {U'ü', 'v', 0}, {U'Ā', 'a', 1}, {U'Á', 'a', 2}, {U'Ǎ', 'a', 3}, {U'À', 'a', 4}, {U'Ē', 'e', 1},
    {U'É', 'e', 2}, {U'Ě', 'e', 3}, {U'È', 'e', 4}, {U'Ō', 'o', 1}, {U'Ó', 'o', 2}, {U'Ǒ', 'o', 3},
    {U'Ò', 'o', 4}, {U'ń', 'n', 2}, {U'ň', 'n', 3}, {U'ǹ', 'n', 4}, {U'ḿ', 'm', 2},
};

// Nothing when the query holds a sign that is no pinyin.
std::optional<std::vector<QueryLetter>> parse_pinyin(std::u32string_view query) {
  std::vector<QueryLetter> out;
  for (std::size_t i = 0; i < query.size(); ++i) {
    const char32_t c = query[i];
    if (c == U' ' || c == U'\'' || c == U'-' || c == U'\u2019') {
      if (!out.empty()) out.back().syllable_ends = true;
    } else if (c >= U'1' && c <= U'5') {
      if (out.empty() || out.back().ending_tone) return std::nullopt;
      out.back().syllable_ends = true;
      out.back().ending_tone = static_cast<int>(c - U'0');
    } else if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z')) {
      const char letter = lower(static_cast<char>(c));
      if (letter == 'u' && i + 1 < query.size() && query[i + 1] == U':') {
        out.push_back({'v'});
        ++i;
      } else {
        out.push_back({letter});
      }
    } else {
      const auto* m = std::find_if(std::begin(kMarked), std::end(kMarked),
                                   [&](const MarkedVowel& v) { return v.sign == c; });
      if (m == std::end(kMarked)) return std::nullopt;
      out.push_back({m->letter, m->tone});
    }
  }
  return out;
}

// Whether the syllables read as the query: the same letters, a syllable ending wherever the query
// ends one, and every tone the query gives on the syllable it falls in.
bool reads_as(const std::vector<Syllable>& syllables, const std::vector<QueryLetter>& query) {
  std::size_t q = 0;
  for (const Syllable& s : syllables) {
    for (std::size_t k = 0; k < s.letters.size(); ++k, ++q) {
      if (q >= query.size() || query[q].letter != s.letters[k]) return false;
      const QueryLetter& l = query[q];
      if (l.marked_tone && l.marked_tone != s.tone) return false;
      const bool last = k + 1 == s.letters.size();
      if (l.syllable_ends && !last) return false;
      if (l.ending_tone && l.ending_tone != s.tone) return false;
    }
  }
  return q == query.size();
}

}  // namespace

std::u32string marked_reading(const Definition& d) {
  std::u32string out;
  for (const std::u32string& syllable : d.syllables) {
    if (!out.empty()) out.push_back(U' ');
    std::u32string plain = syllable;
    const bool capital = !plain.empty() && plain[0] >= U'A' && plain[0] <= U'Z';
    if (capital) plain[0] = plain[0] - U'A' + U'a';
    // Spliced rather than replaced in place: GCC 12 warns falsely (-Wrestrict) on replace here.
    if (const std::size_t colon = plain.find(U"u:"); colon != std::u32string::npos)
      plain = plain.substr(0, colon) + U"v" + plain.substr(colon + 2);
    std::u32string marked = with_tone_mark(plain);
    if (marked == plain) marked = syllable;  // not a reading (a letter, a comma): as written
    if (capital && !marked.empty() && marked[0] >= U'a' && marked[0] <= U'z')
      marked[0] = marked[0] - U'a' + U'A';
    out += marked;
  }
  return out;
}

std::vector<Definition> define_word(const DefinitionTable& table, std::u32string_view word) {
  if (word.empty()) return {};
  return ranked(table, headword_matches(table, text_to_utf8(word), false), table.size());
}

std::vector<Definition> words_containing(const DefinitionTable& table, std::u32string_view text,
                                         std::size_t limit) {
  if (text.empty()) return {};
  const std::string utf8 = text_to_utf8(text);
  std::vector<std::uint32_t> ids;
  if (text.size() == 1) {
    // One pass over the pool; a hit counts where it lies in an entry's two headwords (the
    // traditional one follows the simplified one and a tab). A UTF-8 sequence is found only where
    // the character itself stands.
    const std::string_view pool = table.pool();
    for (std::size_t at = pool.find(utf8); at != std::string_view::npos; at = pool.find(utf8, at + 1)) {
      const std::uint32_t i = table.entry_at(at);
      const RawEntry e = table.entry(i);
      const char* hit = pool.data() + at;
      if (hit < e.simplified.data() || hit + utf8.size() > e.traditional.data() + e.traditional.size())
        continue;
      if (e.simplified != utf8 && e.traditional != utf8) ids.push_back(i);
      at = static_cast<std::size_t>(e.traditional.data() + e.traditional.size() - pool.data());  // next entry
    }
  } else {
    for (std::uint32_t i : headword_matches(table, utf8, true)) {
      const RawEntry e = table.entry(i);
      if (e.simplified != utf8 && e.traditional != utf8) ids.push_back(i);
    }
  }
  // One entry per word: its most used reading.
  std::vector<Definition> out;
  std::unordered_set<std::string_view> seen;
  for (std::uint32_t i : by_usage(table, ids)) {
    if (out.size() == limit) break;
    const RawEntry e = table.entry(i);
    if (seen.insert(e.simplified).second) out.push_back(decode(e));
  }
  return out;
}

// Whether one of the sense's items (separated by ';') is the query itself, ignoring case, a note in
// brackets before or after it and a leading "to ": "bank" is an item of "bank; shore", "walk" of
// "(bound form) to walk", but not of "river bank".
bool names_alone(std::string_view sense, std::string_view query) {
  for (std::string_view item : split(sense, ';')) {
    const auto trim = [&] {
      while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
      while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
    };
    trim();
    while (item.starts_with('(') && item.find(')') != std::string_view::npos) {
      item.remove_prefix(item.find(')') + 1);
      trim();
    }
    if (item.ends_with(')') && item.rfind('(') != std::string_view::npos && item.rfind('(') > 0) {
      item = item.substr(0, item.rfind('('));
      trim();
    }
    if (item.starts_with("to ") && !query.starts_with("to ")) item.remove_prefix(3);
    if (item.size() == query.size() && std::equal(item.begin(), item.end(), query.begin(),
                                                  [](char a, char b) { return lower(a) == lower(b); }))
      return true;
  }
  return false;
}

std::vector<Definition> english_matches(const DefinitionTable& table, std::u32string_view english,
                                        std::size_t limit) {
  std::string query;
  for (char c : text_to_utf8(english)) query.push_back(lower(c));
  const auto first = query.find_first_not_of(' '), last = query.find_last_not_of(' ');
  if (first == std::string::npos) return {};
  query = query.substr(first, last - first + 1);
  const std::boyer_moore_horspool_searcher search(
      query.begin(), query.end(), [](char c) { return std::hash<char>()(lower(c)); },
      [](char a, char b) { return lower(a) == lower(b); });
  // Entries where a sense is the word alone come first, then those that use it in a longer sense
  // ("river bank", "to bank up"): each group most used first. The pool is searched in one pass;
  // a hit counts where it lies inside an entry's senses, as whole words.
  std::vector<std::uint32_t> alone, within;
  const std::string_view pool = table.pool();
  for (auto at = pool.begin();;) {
    const auto found = std::search(at, pool.end(), search);
    if (found == pool.end()) break;
    at = found + 1;
    const std::uint32_t i = table.entry_at(static_cast<std::size_t>(found - pool.begin()));
    const std::string_view senses = table.entry(i).senses;
    const char* hit = &*found;
    if (hit < senses.data() || hit + query.size() > senses.data() + senses.size()) continue;
    const char* end = hit + query.size();
    const bool starts = hit == senses.data() || !is_word_byte(hit[-1]) || !is_word_byte(query.front());
    const bool ends =
        end == senses.data() + senses.size() || !is_word_byte(*end) || !is_word_byte(query.back());
    if (!starts || !ends) continue;
    const auto named = [&](std::string_view sense) { return names_alone(sense, query); };
    (std::ranges::any_of(split(senses, '/'), named) ? alone : within).push_back(i);
    at = pool.begin() + (senses.data() + senses.size() - pool.data());  // on to the next entry
  }
  std::vector<Definition> out = ranked(table, alone, limit);
  for (Definition& d : ranked(table, within, limit - out.size())) out.push_back(std::move(d));
  return out;
}

std::vector<Definition> pinyin_matches(const DefinitionTable& table, std::u32string_view pinyin,
                                       std::size_t limit) {
  const std::optional<std::vector<QueryLetter>> query = parse_pinyin(pinyin);
  if (!query || query->empty()) return {};
  std::vector<std::uint32_t> ids;
  for (std::uint32_t i = 0; i < table.size(); ++i) {
    const std::string_view readings = table.entry(i).readings;
    // A cheap test first: the first letter must agree.
    if (readings.empty() || lower(readings[0]) != (*query)[0].letter) continue;
    if (reads_as(table_syllables(readings), *query)) ids.push_back(i);
  }
  return ranked(table, ids, limit);
}

PinyinIndex::PinyinIndex(const DefinitionTable& table) : table_(&table) {
  by_letters_.reserve(table.size());
  for (std::uint32_t i = 0; i < table.size(); ++i) {
    std::string letters;
    for (const Syllable& s : table_syllables(table.entry(i).readings)) letters += s.letters;
    by_letters_.emplace_back(std::move(letters), i);
  }
  std::sort(by_letters_.begin(), by_letters_.end());
}

std::vector<Definition> PinyinIndex::matches(std::u32string_view pinyin, std::size_t limit) const {
  const std::optional<std::vector<QueryLetter>> query = parse_pinyin(pinyin);
  if (!query || query->empty()) return {};
  // An entry read as the query has the query's letters, in order, and no others.
  std::string letters;
  for (const QueryLetter& l : *query) letters.push_back(l.letter);
  const auto first =
      std::lower_bound(by_letters_.begin(), by_letters_.end(), std::pair(letters, std::uint32_t{0}));
  std::vector<std::uint32_t> ids;
  for (auto it = first; it != by_letters_.end() && it->first == letters; ++it) {
    // The first sign of the reading must be the query's first letter, as pinyin_matches asks.
    const std::string_view readings = table_->entry(it->second).readings;
    if (readings.empty() || lower(readings[0]) != letters[0]) continue;
    if (reads_as(table_syllables(readings), *query)) ids.push_back(it->second);
  }
  return ranked(*table_, ids, limit);
}

std::optional<CharacterBuild> character_build(const DefinitionTable& table, char32_t ch) {
  return table.build_of(ch);
}

}  // namespace velquor
