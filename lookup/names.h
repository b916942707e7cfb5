// SPDX-License-Identifier: MIT
// Reading a text as a person's name: its surname as a surname (单 shàn, 曾 zēng, 尉迟 yù chí),
// longest surname first, then the given name as a given name, by word-aware conversion of the
// rest with no word running across the boundary.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "dict/tables.h"
#include "dict/user_words.h"
#include "dict/words.h"
#include "ftfindpy_words.h"
#include "lookup.h"
#include "polyphone_model.h"

namespace velquor {

// The surnames of data/surnames.txt and the given-name readings of data/given-names.txt, built
// into the program and read at first use.
const UserWords& built_in_surnames();
const UserWords& built_in_given_names();

// The number of characters of the longest surname that keys (one code point per user-perceived
// character) starts with; 0 when it starts with none.
std::size_t surname_length(const UserWords& surnames, std::u32string_view keys);

// A name that comes in pieces, read as NamesInPieces reads it, in bounded memory like
// WordsInPieces: the start of the text is held until its surname is known.
//
// The user's words (s.user_words) win here too: a user word that starts the name and is at least
// as long as its surname reads the name by the user's words instead; in the given name they win
// over the given-name readings, which win over the words table's readings of a character
// standing alone (行 xíng, 乐 lè). A text that starts with no known surname is read whole as a
// given name.
class NamesInPieces {
 public:
  NamesInPieces(const Tables& t, const WordTable& w, const ConvertSettings& s,
                const PolyphoneModel* model = nullptr, std::size_t piece_length = 1 << 11);
  NamesInPieces(const NamesInPieces&) = delete;
  NamesInPieces& operator=(const NamesInPieces&) = delete;

  // Takes the next code points of the name; gives the answer for the part now certain.
  std::u32string add(std::u32string_view text);
  // The end of the name: gives the rest of the answer, and makes ready for a new name.
  std::u32string finish();

 private:
  // Once enough of the name is there (or it has ended), reads its surname and gives the rest to
  // the given name's conversion.
  std::u32string read_head(bool ended);

  const UserWords* user_;  // the user's words, or null
  UserWords given_;        // the given-name readings, then the user's words over them
  ConvertSettings s_;      // the settings, with given_ as the words that win
  WordsInPieces given_name_;
  std::size_t reach_;    // the characters that decide how the name starts
  std::u32string head_;  // the start of the name, until its surname is read
  bool head_read_ = false;
};

}  // namespace velquor
