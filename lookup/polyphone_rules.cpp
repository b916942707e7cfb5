// SPDX-License-Identifier: MIT
#include "polyphone_rules.h"

#include <algorithm>
#include <map>

#include "dict/chartests.h"
#include "dict/readin.h"
#include "dict/tab_separated.h"

namespace velquor {

// The text of data/polyphones.txt, built in by CMake (polyphone_rules_text.cpp.in).
extern const std::u32string_view kPolyphoneRulesText;

namespace {

// One syllable: lower-case letters, then a tone digit 1 to 5.
bool is_syllable(std::u32string_view s) { return count_syllables(s) == 1; }

// Turns a code point into one byte for an error message: ASCII stays as it is and anything else
// becomes '?', so a line naming an ideograph still gives a readable message.
std::string narrow(std::u32string_view s) {
  std::string out;
  for (const char32_t c : s) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

}  // namespace

// Lines are taken in file order: an @set must be defined on a line above its use, and each
// character's context rules keep that order, which reading() then tries first to last. Every
// character listed on a line gets the same rule.
PolyphoneRules PolyphoneRules::parse(const std::string& path, std::u32string_view text) {
  PolyphoneRules out;
  std::map<std::u32string, std::u32string, std::less<>> sets;
  for_each_line(text, [&](std::size_t number, std::u32string_view line) {
    const auto fail = [&](const std::string& fault) {
      throw DataFileError(path, "line " + std::to_string(number) + ": " + fault);
    };
    // Blank and comment lines are skipped before splitting, so every line that reaches split_tabs
    // has a first field.
    if (line.empty() || line[0] == U'#') return;
    const std::vector<std::u32string_view> f = split_tabs(line);
    const std::u32string_view kind = f[0];
    if (kind == U"set") {
      if (f.size() != 3 || f[1].empty() || f[2].empty()) fail("a set line is: set, a name, its characters");
      // emplace refuses an existing name, so a set cannot be redefined.
      if (!sets.emplace(f[1], f[2]).second) fail("the set @" + narrow(f[1]) + " is defined twice");
      return;
    }
    const bool alone = kind == U"alone", at_end = kind == U"end";
    const bool next = kind == U"next", previous = kind == U"previous";
    if (!alone && !at_end && !next && !previous) {
      fail("unknown kind of line '" + narrow(kind) + "': set, alone, end, next or previous");
    }
    // next and previous lines carry a fourth field, their neighbours; alone and end lines do not.
    const std::size_t expected = next || previous ? 4 : 3;
    if (f.size() != expected) {
      fail(narrow(kind) + " takes " + std::to_string(expected - 1) + " fields after it, separated by tabs");
    }
    if (f[1].empty()) fail("no characters to read");
    if (!is_syllable(f[2]))
      fail("the reading '" + narrow(f[2]) + "' is not one syllable with its tone digit");
    std::u32string neighbours;
    if (expected == 4) {
      if (f[3].empty()) fail("no neighbouring characters");
      // A leading '@' names a set, whose characters are copied into this rule as they stand now.
      if (f[3][0] == U'@') {
        const auto found = sets.find(f[3].substr(1));
        if (found == sets.end()) fail("no set @" + narrow(f[3].substr(1)) + " is defined above");
        neighbours = found->second;
      } else {
        // Built, then moved in: assigning the view straight in trips GCC 12's false -Wrestrict at -O2.
        neighbours = std::u32string(f[3]);
      }
    }
    for (const char32_t ch : f[1]) {
      if (!is_ideograph(ch)) fail("the characters to read must be ideographs");
      // operator[] creates the character's entry on its first line.
      CharacterRules& rules = out.rules_[ch];
      out.covered_.insert(ch);
      if (alone) {
        // At most one alone line per character: a line that lists the same character twice also
        // fails here.
        if (!rules.alone.empty()) fail("a second alone line for a character");
        rules.alone = f[2];
      } else {
        rules.context.push_back({at_end ? Where::kEnd
                                 : next ? Where::kNext
                                        : Where::kPrevious,
                                 std::u32string(f[2]), neighbours});
      }
    }
  });
  return out;
}

// The first context rule that holds gives the reading. When none holds, the alone line's reading
// is returned, which is empty when the character has no alone line.
std::u32string_view PolyphoneRules::reading(char32_t before, char32_t ch, char32_t after) const {
  if (!covers(ch)) return {};  // most characters: one look in a bitmap
  const auto found = rules_.find(ch);
  if (found == rules_.end()) return {};
  // A 0 neighbour stands for either end of the text and never counts as one of a set's characters.
  const auto among = [](char32_t c, std::u32string_view set) {
    return c != 0 && set.find(c) != std::u32string_view::npos;
  };
  for (const ContextRule& rule : found->second.context) {
    switch (rule.where) {
      case Where::kEnd:
        // A rule for the end of a phrase holds before any character that is not an ideograph,
        // including the 0 past the end of the text.
        if (!is_ideograph(after)) return rule.reading;
        break;
      case Where::kNext:
        if (among(after, rule.neighbours)) return rule.reading;
        break;
      case Where::kPrevious:
        if (among(before, rule.neighbours)) return rule.reading;
        break;
    }
  }
  return found->second.alone;
}

std::vector<std::pair<char32_t, std::u32string_view>> PolyphoneRules::alone_readings() const {
  std::vector<std::pair<char32_t, std::u32string_view>> out;
  for (const auto& [ch, rules] : rules_) {
    if (!rules.alone.empty()) out.emplace_back(ch, rules.alone);
  }
  // The map's order is arbitrary, so the pairs are sorted by code point to give the same order on
  // every run.
  std::sort(out.begin(), out.end());
  return out;
}

const PolyphoneRules& PolyphoneRules::built_in() {
  // A function-local static is built on the first call only. A fault in the built-in text throws
  // from that call.
  static const PolyphoneRules rules = parse("data/polyphones.txt", kPolyphoneRulesText);
  return rules;
}

}  // namespace velquor
