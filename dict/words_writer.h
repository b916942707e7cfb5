// SPDX-License-Identifier: MIT
// Writes a words table (dict/words_layout.h) from its words: used by the build's compiler of
// data/words.txt and by the tests' fixtures, so both make exactly what the reader reads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "words_layout.h"

namespace velquor {

struct WordEntry {
  std::u32string headword;
  std::string reading;  // one syllable per character, each ending in its tone digit: yin2hang2
  std::uint32_t cost;
};

// The whole file, container included, of a table holding words (in any order; a repeated
// headword keeps its first entry, an empty one is dropped) with unknown_cost for a character that
// is no word. The same words give the same bytes. The index of first characters covers the code
// points below first_index_count: the shipped table's covers the whole BMP (65536, the most
// allowed); a small table built for a test or a fuzz input needs none. Throws std::length_error
// when a reading is longer than kMaxReadingLength bytes or kMaxWordSyllables syllables, when the
// words have more than kMaxSyllables distinct syllables, or when their long readings need more
// than kMaxReadingCodes codes.
std::string write_words_table(std::vector<WordEntry> words, std::uint32_t unknown_cost,
                              std::uint32_t first_index_count = kFirstNodeCount);

}  // namespace velquor
