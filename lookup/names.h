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

// A name that comes in pieces, read in bounded memory like WordsInPieces, as pieces handed to a
// sink: the start of the text is held until its surname is known, then the surname's characters go
// on read as the surname, and the rest is read by words as a given name, a text of its own, so no
// word runs across the boundary.
//
// The user's words win here too: a user word that starts the name and is at least as long as its
// surname reads the name by the user's words instead; in the given name they win over the
// given-name readings, which win over the words table's readings of a character standing alone
// (行 xíng, 乐 lè). A text that starts with no known surname is read whole as a given name.
class NamesInPieces {
 public:
  // user: the user's words, or null.
  NamesInPieces(const Tables& t, const WordTable& w, const PolyphoneModel* model, const UserWords* user,
                std::size_t piece_length = 1 << 11);
  NamesInPieces(const NamesInPieces&) = delete;
  NamesInPieces& operator=(const NamesInPieces&) = delete;

  // Takes the next code points of the name; the pieces now certain go to sink.
  void add(std::u32string_view text, PieceSink& sink);
  // The end of the name: the rest of its pieces, then sink.end_text(); ready for a new name.
  void finish(PieceSink& sink);

 private:
  // Once enough of the name is there (or it has ended), reads its surname and gives the rest to
  // the given name's conversion.
  void read_head(bool ended, PieceSink& sink);

  const UserWords* user_;  // the user's words, or null
  UserWords given_;        // the given-name readings, then the user's words over them
  WordsInPieces given_name_;
  std::size_t reach_;    // the characters that decide how the name starts
  std::u32string head_;  // the start of the name, until its surname is read
  bool head_read_ = false;
  PieceBuffer surname_;  // the surname's pieces
};

}  // namespace velquor
