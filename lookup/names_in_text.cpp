// SPDX-License-Identifier: MIT
#include "names_in_text.h"

#include <algorithm>
#include <charconv>

#include "dict/chartests.h"
#include "dict/readin.h"
#include "dict/tab_separated.h"
#include "dict/utf8_text.h"
#include "names.h"

namespace velquor {

// The text of data/name-cues.txt, built in by CMake (names_text.cpp.in).
extern const std::string_view kNameCuesText;

namespace {

// Whether a word of the table that starts inside keys[from, end) runs past end: the given name
// would then be the start of a word, not a name (曾明确表示: 明确). Words are followed as far as
// the recogniser looks.
bool word_runs_past(const WordTable& w, std::u32string_view keys, std::size_t from, std::size_t end,
                    std::size_t limit) {
  for (std::size_t i = from; i < end; ++i) {
    std::uint32_t node = w.first(keys[i]);
    for (std::size_t j = i + 1; node != WordTable::kNoNode && j < limit; ++j) {
      node = w.next(node, keys[j]);
      if (j >= end && node != WordTable::kNoNode && w.word_at(node) != WordTable::kNoWord) return true;
    }
  }
  return false;
}

// Whether keys, two characters or more, is a word of the table.
bool is_word(const WordTable& w, std::u32string_view keys) {
  std::uint32_t node = w.first(keys[0]);
  for (std::size_t i = 1; i < keys.size() && node != WordTable::kNoNode; ++i) node = w.next(node, keys[i]);
  return node != WordTable::kNoNode && w.word_at(node) != WordTable::kNoWord;
}

}  // namespace

NameCues NameCues::parse(const std::string& path, std::string_view text, SurnameCheck check) {
  NameCues out;
  const std::u32string wide = utf8_to_text(text);
  for_each_line(std::u32string_view(wide), [&](std::size_t number, std::u32string_view line) {
    const auto fail = [&](const std::string& fault) {
      throw DataFileError(path, "line " + std::to_string(number) + ": " + fault);
    };
    if (line.empty() || line[0] == U'#') return;
    const std::vector<std::u32string_view> f = split_tabs(line);
    if (f.size() != 2 || f[1].empty()) fail("a line is its kind, a tab and its text");
    const std::u32string_view kind = f[0], value = f[1];
    const auto ideographs = [&] {
      if (!std::all_of(value.begin(), value.end(), is_ideograph))
        fail("'" + text_to_utf8(value) + "' is not ideographs");
    };
    if (kind == U"surname") {
      ideographs();
      if (value.size() != 1 || value[0] >= 0x10000 ||
          (check == SurnameCheck::against_surnames && built_in_surnames().reading_alone(value[0]).empty())) {
        fail("'" + text_to_utf8(value) + "' is no one-character surname of data/surnames.txt");
      }
      out.surnames_[value[0]] = true;
    } else if (kind == U"given") {
      ideographs();
      for (const char32_t ch : value) {
        if (ch >= out.given_.size()) fail("'" + text_to_utf8(value) + "' lies outside the basic plane");
        out.given_[ch] = true;
      }
    } else if (kind == U"no-name-after") {
      ideographs();
      for (const char32_t ch : value) {
        if (ch >= out.no_name_after_.size())
          fail("'" + text_to_utf8(value) + "' lies outside the basic plane");
        out.no_name_after_[ch] = true;
      }
    } else if (kind == U"rare-cost") {
      const std::string digits = text_to_utf8(value);
      std::uint64_t cost = 0;
      const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), cost);
      if (error != std::errc() || end != digits.data() + digits.size()) fail("'" + digits + "' is no number");
      out.rare_cost_ = cost;
    } else {
      const unsigned kinds = kind == U"title"            ? kTitle
                             : kind == U"after"          ? kAfter
                             : kind == U"before"         ? kBefore
                             : kind == U"before-surname" ? kBeforeSurname
                                                         : 0;
      if (kinds == 0) {
        fail("unknown kind '" + text_to_utf8(kind) +
             "': surname, title, after, before, before-surname, given, no-name-after or rare-cost");
      }
      ideographs();
      const bool in_front = (kinds & (kBefore | kBeforeSurname)) != 0;
      if (value.size() > (in_front ? kMaxBefore : kMaxAfter)) {
        fail("'" + text_to_utf8(value) + "' is longer than the " +
             std::to_string(in_front ? kMaxBefore : kMaxAfter) + " characters looked at " +
             (in_front ? "in front of a name" : "after one"));
      }
      const auto same =
          std::find_if(out.cues_.begin(), out.cues_.end(), [&](const CueWord& c) { return c.text == value; });
      if (same != out.cues_.end()) {
        same->kinds |= kinds;
      } else {
        out.cues_.push_back({std::u32string(value), kinds});
      }
    }
  });
  return out;
}

const NameCues& NameCues::built_in() {
  static const NameCues cues = parse("data/name-cues.txt", kNameCuesText, SurnameCheck::none);
  return cues;
}

unsigned NameCues::cue_after(std::u32string_view keys) const {
  unsigned kinds = 0;
  for (const CueWord& c : cues_) {
    if (keys.starts_with(c.text)) kinds |= c.kinds & (kTitle | kAfter);
  }
  return kinds;
}

unsigned NameCues::cue_before(std::u32string_view keys) const {
  unsigned kinds = 0;
  for (const CueWord& c : cues_) {
    if (keys.ends_with(c.text)) kinds |= c.kinds & (kBefore | kBeforeSurname);
  }
  return kinds;
}

bool NameCues::is_given(const WordTable& w, char32_t ch) const {
  if (ch < given_.size() && given_[ch]) return true;
  if (!is_ideograph(ch)) return false;
  const std::uint32_t node = w.first(ch);
  const std::uint32_t word = node == WordTable::kNoNode ? WordTable::kNoWord : w.word_at(node);
  return (word == WordTable::kNoWord ? w.unknown_cost() : w.cost(word)) >= rare_cost_;
}

NameCues::Name NameCues::name_at(const WordTable& w, std::u32string_view keys, std::size_t at) const {
  const auto listed = [&](char32_t ch) { return ch < given_.size() && given_[ch]; };
  const std::size_t start = at + 1;  // the given name's first character
  const std::size_t limit = std::min(keys.size(), start + kReach);
  const std::size_t front = std::min(at, kMaxBefore);
  // 全区同学 is the whole district's pupils: no surname after a word that points at a thing.
  if (at > 0 && keys[at - 1] < no_name_after_.size() && no_name_after_[keys[at - 1]]) return {};
  const unsigned in_front = cue_before(keys.substr(at - front, front));
  // The longest given name first: 曾小明老师 is 小明 and a title, not a surname and 小.
  for (std::size_t given = std::min(kMaxGiven, limit - start) + 1; given-- > 0;) {
    const std::size_t end = start + given;
    const std::u32string_view name = keys.substr(start, given);
    const auto given_count = static_cast<std::size_t>(
        std::count_if(name.begin(), name.end(), [&](char32_t ch) { return is_given(w, ch); }));
    const bool all_given = given_count == given, any_given = given_count > 0;
    if (!any_given && given > 0) continue;
    if (word_runs_past(w, keys, start, end, limit)) continue;
    const unsigned behind = cue_after(keys.substr(end, limit - end));
    if (given == 0) {
      if ((behind & kTitle) != 0 || (in_front & kBeforeSurname) != 0) return {true, 0};
      continue;
    }
    // With a cue, a given name of two characters may have one that is no given-name character,
    // as long as the two are no word of the table (单田芳先生, not 曾明确表示).
    const bool cued = behind != 0 || in_front != 0;
    if (cued && (all_given || (given == 2 && any_given && !is_word(w, name)))) return {true, given};
    if (!all_given) continue;
    // No cue: two given-name characters of the list that are no word of the table (小贤, not
    // 春秋); a rare one is not enough, as in the sounds of a foreign name (朴茨茅斯) or a poem's
    // words (解鞍, 盖云幢).
    if (given == 2 && listed(name[0]) && listed(name[1]) && !is_word(w, name)) return {true, given};
  }
  return {};
}

}  // namespace velquor
