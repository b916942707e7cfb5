// SPDX-License-Identifier: MIT
// Every reading of a character as a conversion shows it: the reading in context first, then the
// character's others most used first, in the notation asked for, without those the notation makes
// equal to one before. One list is made per character and reading in context and kept, so that
// all the characters read alike share it.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "lookup.h"
#include "reading_styler.h"

namespace velquor {

class EveryReadingLists {
 public:
  // s and source must outlive the lists.
  EveryReadingLists(const ConvertSettings& s, ReadingSource& source) : s_(s), source_(source) {}
  // The list of ch read in context as reading (in the notation asked for). It stays where it is
  // as long as this object.
  std::span<const std::u32string> of(char32_t ch, std::u32string_view reading);

 private:
  // What is kept of a character, made the first time it is read: every reading in the notation,
  // each once, most used first; and the lists given so far, one for each reading in context.
  struct EveryStyled {
    std::vector<std::u32string> styled;
    // A list's strings stay where they are when more lists are added (a vector moved keeps its
    // elements), so the spans given out stay good.
    std::vector<std::vector<std::u32string>> lists;
  };
  EveryStyled& every_styled(char32_t ch);

  const ConvertSettings& s_;
  ReadingSource& source_;
  std::u32string buffer_;  // a reading being styled
  std::unordered_map<char32_t, EveryStyled> known_;
  std::vector<EveryStyled*> bmp_known_;  // those of the BMP, by code point
};

}  // namespace velquor
