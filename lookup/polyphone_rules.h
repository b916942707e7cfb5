// SPDX-License-Identifier: MIT
// The rules of data/polyphones.txt (its header describes them): for a polyphonic character standing
// alone, the reading its neighbours call for, else its reading alone. The program carries the file,
// built in; the same file gives the words table its readings alone (tools/mkwords.py).
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dict/bmp_set.h"

namespace velquor {

class PolyphoneRules {
 public:
  // Parses the text of a rules file. Throws DataFileError naming path and the line of the first
  // fault: an unknown kind of line, a wrong number of fields, an unknown @set, a reading that is no
  // syllable, a second alone line for a character.
  static PolyphoneRules parse(const std::string& path, std::u32string_view text);

  // The rules built into the program, parsed once.
  static const PolyphoneRules& built_in();

  // Whether any line speaks for ch: one look, asked for every character standing alone.
  bool covers(char32_t ch) const { return ch < BmpSet::kEnd ? covered_.contains(ch) : rules_.contains(ch); }

  // The reading of ch between the characters before and after it (0 at either end of the text),
  // or empty when no line speaks for it.
  std::u32string_view reading(char32_t before, char32_t ch, char32_t after) const;

  // The alone line of each character that has one.
  std::vector<std::pair<char32_t, std::u32string_view>> alone_readings() const;

 private:
  enum class Where { kEnd, kNext, kPrevious };
  struct ContextRule {
    Where where;
    std::u32string reading;
    std::u32string neighbours;  // for kNext and kPrevious
  };
  struct CharacterRules {
    std::vector<ContextRule> context;  // in the file's order
    std::u32string alone;              // empty: the words table's reading
  };
  std::unordered_map<char32_t, CharacterRules> rules_;
  BmpSet covered_;  // the BMP's characters in rules_
};

}  // namespace velquor
