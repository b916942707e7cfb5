// SPDX-License-Identifier: MIT
// People's names in running text: where a surname read otherwise than the character usually is
// (曾 zēng, 单 shàn) begins a name, word-aware conversion reads it as a surname, and the given
// name's characters by their given-name readings (data/given-names.txt). The evidence is data
// (data/name-cues.txt): titles and roles after a name, cues before one, characters common in
// given names; and the split: the surname stands alone, no word of the table holds it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dict/words.h"

namespace velquor {

class NameCues {
 public:
  // Parses the text of a cues file. Throws DataFileError naming path and the line of the first
  // fault: an unknown kind, a line without its text, a surname that is no one-character surname
  // of data/surnames.txt, a cue in front of a name longer than kMaxBefore, a cue after one longer
  // than kMaxAfter, a given-name character that is no ideograph, a rare-cost that is no number.
  // With SurnameCheck::none, a surname cue need only be one character of the basic plane: the
  // surnames are then read only when a name is found.
  enum class SurnameCheck { against_surnames, none };
  static NameCues parse(const std::string& path, std::string_view text,
                        SurnameCheck check = SurnameCheck::against_surnames);

  // The cues of data/name-cues.txt, built into the program, parsed once. The two files built in
  // cannot disagree at run time, and the tests check that they agree: the surnames are not read
  // for the check at every start.
  static const NameCues& built_in();

  // Whether a name is looked for where ch stands alone: one look, asked for every such character.
  bool is_surname(char32_t ch) const { return ch < surnames_.size() && surnames_[ch]; }

  // The longest cue in front of a name, and after the end of one, in characters: how far the
  // recogniser looks either way.
  static constexpr std::size_t kMaxBefore = 2;
  static constexpr std::size_t kMaxAfter = 3;
  static constexpr std::size_t kMaxGiven = 2;
  // How far past the surname's character the recogniser may look: a given name, a cue after it,
  // and the characters a word running past the given name would take.
  static constexpr std::size_t kReach = kMaxGiven + kMaxAfter;

  // A name found at a surname: how many characters its given name has (0: the surname alone, as
  // in 曾老师 or 姓曾); found is false where no name begins there.
  struct Name {
    bool found = false;
    std::size_t given = 0;
  };
  // Whether the character at keys[at], a surname standing alone in the split, begins a name,
  // looking at no more than kMaxBefore characters before it and kReach after it (keys may end
  // sooner: the end of the text). w tells the words that a given name must not run into.
  Name name_at(const WordTable& w, std::u32string_view keys, std::size_t at) const;

 private:
  // The kinds of a cue, as bits.
  static constexpr unsigned kTitle = 1, kAfter = 2, kBefore = 4, kBeforeSurname = 8;
  struct CueWord {
    std::u32string text;
    unsigned kinds = 0;
  };
  // The kinds of the cue that keys starts with (after a name) or ends with (before one).
  unsigned cue_after(std::u32string_view keys) const;
  unsigned cue_before(std::u32string_view keys) const;
  bool is_given(const WordTable& w, char32_t ch) const;

  std::vector<bool> surnames_ = std::vector<bool>(0x10000);
  std::vector<bool> given_ = std::vector<bool>(0x10000);
  std::vector<bool> no_name_after_ = std::vector<bool>(0x10000);
  std::vector<CueWord> cues_;
  std::uint64_t rare_cost_ = UINT64_MAX;
};

}  // namespace velquor
