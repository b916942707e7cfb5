// SPDX-License-Identifier: MIT
// A plain, slow rendering of pinyin matching, as lookup/pinyin_match.h describes it: the readings
// are kept as spelled under each head of the pinyin table, and the query is tried against the
// text cut by cut, each part compared as spelled letters. The fast matcher, which numbers the
// syllables and follows every cut at once with bit masks, must agree with it.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velquor::reference {

class PinyinMatch {
 public:
  // The query may hold ASCII letters of either case, blanks, apostrophes, digits, ü and ǐ (the
  // one tone mark the reference knows); anything else makes it unreadable.
  PinyinMatch(std::u32string_view pytab, std::u32string_view query);

  // Whether the query is written as the matcher reads it: letters, no more than 63, each tone
  // digit 1-5 after a letter and once there. (Whether its letters make syllables is not asked.)
  bool well_formed() const { return well_formed_; }
  // Whether some run of text's characters matches.
  bool matches(std::u32string_view text) const;
  // The match that starts first at or after from, and of those the longest.
  std::optional<std::pair<std::size_t, std::size_t>> find(std::u32string_view text, std::size_t from) const;

 private:
  struct Letter {
    char letter;
    int marked_tone = 0;
    bool ends = false;  // a blank, an apostrophe or a digit follows
    int ending_tone = 0;
  };
  struct Reading {
    std::string spelling;
    int tone;
  };
  void read_table(std::u32string_view pytab);  // every entry's reading, under its head
  std::vector<Reading> readings_of(char32_t ch) const;
  // Marks in ends each e such that text[pos, e) matches the query from letter at to its end;
  // tried holds the places (pos, at) already followed.
  void ends_from(std::u32string_view text, std::size_t pos, std::size_t at, std::vector<bool>& ends,
                 std::vector<bool>& tried) const;
  bool part_reads(const Reading& r, std::size_t from, std::size_t to) const;

  std::map<char32_t, std::vector<Reading>> readings_;
  std::vector<Letter> letters_;
  bool well_formed_ = true;
};

}  // namespace velquor::reference
