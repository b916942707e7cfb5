// SPDX-License-Identifier: MIT
// Search by sound: what is read as a typed pinyin or zhuyin. One syllable gives the characters
// read with it, from the pinyin table, as the window's search page lists them; several give the
// words read with them, from the definitions table.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "dict/definitions.h"
#include "dict/tables.h"
#include "lookup/definitions.h"

namespace velquor {

class SoundSearch {
 public:
  // definitions gives the definitions table the first time a query of several syllables needs
  // it, so that a search of single syllables never reads it.
  SoundSearch(const Tables& t, std::function<const DefinitionTable&()> definitions)
      : t_(t), definitions_(std::move(definitions)) {}

  // The answer to one query, empty when nothing is read so:
  //  - a query that syllable_query reads as a syllable the table holds (ni3, nǐ, ni, lv4): its
  //    characters in table order, run together, exactly as pyfingft gives them;
  //  - any other pinyin, two syllables or more, with or without blanks, apostrophes, tone digits
  //    or tone marks (nihao, "ni3 hao3", "bei jing", xi'an): the distinct words of two characters
  //    or more read so, most used first, separated by a blank; a syllable without a tone matches
  //    every tone;
  //  - zhuyin (ㄋㄧˇ, ㄅㄟˇ ㄐㄧㄥ): read as the pinyin syllables it writes, then as above, one
  //    syllable giving characters and several giving words; a syllable without a tone mark
  //    matches every tone, as a pinyin syllable without a digit does.
  std::u32string operator()(std::u32string_view query);

 private:
  std::u32string words_read_as(std::u32string_view pinyin);

  const Tables& t_;
  std::function<const DefinitionTable&()> definitions_;
  std::optional<PinyinIndex> words_;  // made at the first query of several syllables
};

}  // namespace velquor
