// SPDX-License-Identifier: MIT
// The words table as reviewable text, data/words.txt: what tools/mkwords.py writes and the build
// compiles (tools/compile_words.cpp). Lines starting with # are comments (the file's header
// carries its sources and licence); then one line
//   unknown-cost<TAB>COST
// the cost of a character that is no word, and one line a word, sorted by headword in code point
// order, each headword once:
//   HEADWORD<TAB>READING<TAB>COST      银行	yin2hang2	7321
// READING has one syllable per character of HEADWORD: lower-case letters then a tone digit 1 to 5.
#pragma once

#include <string>
#include <string_view>

#include "words_writer.h"

namespace velquor {

struct WordsText {
  std::vector<WordEntry> words;
  std::uint32_t unknown_cost = 0;
};

// Parses text (already decoded from UTF-8). Throws DataFileError naming path and the line of the
// first fault: a malformed line, a reading that does not fit its headword, a number out of range,
// a headword out of order or repeated, a missing or repeated unknown-cost line.
WordsText parse_words_text(const std::string& path, std::u32string_view text);

}  // namespace velquor
