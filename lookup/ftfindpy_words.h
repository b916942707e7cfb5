// SPDX-License-Identifier: MIT
// Word-aware pinyin conversion: the text split into the words of words.dat, each word read by its
// own reading, so 银行 is yin hang although 行 alone is xing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dict/tables.h"
#include "dict/user_words.h"
#include "dict/words.h"
#include "lookup.h"
#include "names_in_text.h"
#include "polyphone_model.h"
#include "read_piece.h"

namespace velquor {

// The text is cut into user-perceived characters, each looked up by its first code point, and
// split into words where the sum of the words' costs is smallest (the most probable split under
// the word frequencies); a character that is no word costs w.unknown_cost(). A word of two
// characters or more gives each character its syllable. A character standing alone is read, in
// this order: by a rule from its neighbours for the commonest polyphones (polyphones.h), by its
// own entry in the words table (its most frequent reading; traditional and rare characters too),
// by its first entry in pytab as ftfindpy reads it; else it is copied, as are the signs from "0"
// to "z", which no word holds. A run of Latin letters and digits (sign_runs.h: iPhone, 2024, 3.14,
// don't) is copied as one piece. Separator, tones and marks mean what they mean for ftfindpy, one
// piece per user-perceived character, the rest of a cluster following its syllable. Over words
// 银行 and 音乐 and a pytab reading 行 xing2 and 乐 le4, 银行音乐 gives "yin hang yin yue".
// With a model, each ideograph's reading so found is then put to the model (polyphone_model.h),
// whose answer, where it has one, is taken instead. The user's words (dict/user_words.h), when
// given, win over all of that: a user word that fits wins the split (the split covers as many
// characters with user words as it can) and keeps its reading, and a character with an entry of
// its own is read by it wherever it stands alone.
std::u32string ftfindpy_words(const Tables& t, const WordTable& w, std::u32string_view ft,
                              const ConvertSettings& s, const PolyphoneModel* model = nullptr,
                              const UserWords* user = nullptr);

// The same conversion as pieces: each user-perceived character read (its whole text, its reading
// in table form) or copied, handed to sink in order, then sink.end_text().
void read_words(const Tables& t, const WordTable& w, std::u32string_view ft, PieceSink& sink,
                const PolyphoneModel* model = nullptr, const UserWords* user = nullptr);

// The split ftfindpy_words reads by: the length of each piece, in order, over keys (one code
// point per user-perceived character). A piece of one is a character standing alone.
std::vector<std::size_t> word_pieces(const WordTable& w, std::u32string_view keys);

// The number of characters of the table's longest word (at least 1), the depth of its trie.
std::size_t longest_word(const WordTable& w);

// The end of the text answered so far, as the polyphone rules and the model see it: the keys of
// its last two characters and of its whole last piece, and how many of them that piece holds.
// given_left: how many characters of a given name found run on past it.
struct WordsContext {
  std::u32string keys;
  std::size_t last_piece = 0;
  std::size_t given_left = 0;
};

// Word-aware conversion of a text that comes in pieces (a line of any length, read a block at a
// time), giving what ftfindpy_words gives for the whole text, in memory bounded by piece_length
// and the size of the pieces given to add().
//
// The text is answered up to a cut where no word of the table can run across: a character k such
// that no path of the trie from one of the longest_word() - 1 characters in front of k follows
// the text to k. Before such a cut the best split is the whole text's, whatever comes after it:
// the costs after the cut add the same amount to every split in front of it. The polyphone rules
// and the model look two characters and one whole piece either way: the text is answered only up
// to the second-to-last such cut, split as far as the last one, so the piece after every answered
// character is known, and the last two characters and the last piece answered are kept for what
// follows. Nor is a cut made inside a run of Latin letters and digits. A stretch of four pieces
// with no two such cuts (words overlapping at every character, as in 哈哈哈... where 哈哈 is a
// word, or a Latin run that long) is cut at its end anyway, so memory stays bounded: only there
// may the split, the readings next to it and the run, differ from the whole text's.
class WordsInPieces {
 public:
  // model may be null: no model, the dictionary's readings stand.
  // user: the user's words, or null; a user word may be longer than the table's longest.
  WordsInPieces(const Tables& t, const WordTable& w, const ConvertSettings& s,
                const PolyphoneModel* model = nullptr, std::size_t piece_length = 1 << 11,
                const UserWords* user = nullptr);
  // For the answer as pieces alone, where the settings of the joined answer play no part.
  WordsInPieces(const Tables& t, const WordTable& w, const PolyphoneModel* model,
                std::size_t piece_length = 1 << 11, const UserWords* user = nullptr);
  // Conversion character by character, as ftfindpy reads (no words table, no polyphone rules, no
  // model, Latin letters one by one), but with the user's words, found where they fit as in
  // word-aware conversion; a one-character entry reads its character.
  static WordsInPieces by_characters(const Tables& t, const UserWords* user,
                                     std::size_t piece_length = 1 << 11);
  // People's names are not looked for in the text (a given name read on its own, where a
  // surname is no surname).
  void read_no_names();
  // Takes the next code points of the text; gives the answer for the part now certain.
  std::u32string add(std::u32string_view text);
  // The end of the text: gives the rest of the answer, and makes ready for a new text.
  std::u32string finish();

  // Whole texts at once, each ended by a line feed: the answer of each, as add and finish give it,
  // ended by a line feed. For a text of many short lines, whose answers cost more each by
  // themselves than their characters do. Nothing may be pending (no add since the last finish).
  // The answer holds until the next call.
  std::u32string_view lines(std::u32string_view texts);

  // The same as pieces: the pieces now certain go to sink; at the end of the text the rest, then
  // sink.end_text(). A text is read either way, not both.
  void add(std::u32string_view text, PieceSink& sink);
  void finish(PieceSink& sink);

 private:
  template <typename Emit>
  void advance(std::u32string_view text, Emit& emit);
  template <typename Emit>
  void finish_with(Emit& emit);
  // Answers the first count user-perceived characters of pending_, split as the first split of
  // them are, and drops them.
  template <typename Emit>
  void answer(std::size_t count, std::size_t split, const std::vector<std::size_t>& ends,
              std::u32string_view keys, Emit& emit);

  const Tables& t_;
  const WordTable& w_;
  ConvertSettings s_;
  const PolyphoneModel* model_;
  const UserWords* user_;  // the user's words, or null
  bool by_words_ = true;   // false: character by character, the user's words alone
  std::size_t longest_;
  std::size_t piece_length_;
  std::size_t next_try_;    // the length of pending_ at which to look for a cut again
  const NameCues* names_;   // what tells a person's name in the text, or null: none looked for
  std::u32string pending_;  // the text not answered yet, from the start of a character
  // Where pending_'s characters end and their keys, as last cut: room kept from one text to the
  // next, which a text of short lines would otherwise allocate for each line.
  std::vector<std::size_t> ends_;
  std::u32string keys_;
  WordsContext context_;         // the end of what was answered, for the polyphone rules and the model
  JoinState state_;              // the joined answer: where it stands
  std::u32string lines_answer_;  // the last answer of lines(), whose room the next one uses
  std::vector<std::size_t> line_feeds_;  // lines(): where each line ends, among the characters
  PieceBuffer buffer_;                   // the answer as pieces: the batch being made
};

}  // namespace velquor
