// SPDX-License-Identifier: MIT
// The answer to one text that comes in pieces (a line of standard input read a block at a time),
// written out as soon as a part of it is certain: memory stays bounded whatever the length of
// the line, and the answer is byte for byte the one the whole text gets.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "dict/tables.h"
#include "dict/words.h"
#include "lookup/every_reading_joiner.h"
#include "lookup/ftfindpy_words.h"
#include "lookup/lookup.h"
#include "lookup/names.h"
#include "lookup/polyphone_model.h"
#include "lookup/read_piece.h"
#include "lookup/reading_styler.h"
#include "options.h"
#include "piece_writers.h"

namespace velquor::cli {

class LineAnswer {
 public:
  using Write = std::function<void(std::u32string_view)>;
  static constexpr std::size_t kPieceLength = 1 << 11;
  // The most code points of lines whose answers wait.
  static constexpr std::size_t kWaitingMost = 1 << 12;

  // model: the polyphone model word-aware conversion consults, or null. piece_length: the code
  // points gathered before a part is answered. every: where every reading of a character comes
  // from, for --all (null: each character its one reading).
  // user: the user's words (--dict), or null. bytes: where answers already in UTF-8 go (JSON),
  // the same output as the Write of each call; when empty, they are decoded and given to that Write.
  LineAnswer(const Tables& t, const WordTable& w, const Options& o, const PolyphoneModel* model = nullptr,
             std::size_t piece_length = kPieceLength, ReadingSource* every = nullptr,
             const UserWords* user = nullptr, WriteBytes bytes = {});

  // Takes the next code points of the text, writing what of the answer is certain.
  void add(std::u32string_view text, const Write& write);
  // The end of the text: writes the rest of the answer (without a line end), and makes ready for
  // the next text.
  void finish(const Write& write);
  // The end of a text that is a line: its answer and a line end are written. Plain word-aware
  // answers to short lines may wait, to be written with those of the lines after them: a line's
  // answer by itself costs more than its characters do in a text of short lines. answer_waiting
  // and end_output write them.
  void finish_line(const Write& write);
  // Writes the answers that wait, with their line ends.
  void answer_waiting(const Write& write);
  // Every text has been given: writes the answers that wait, then what closes the output (the end
  // of a --ruby-page page).
  void end_output(const Write& write);

  // Whether a search found nothing for some text.
  bool found_nothing() const { return found_nothing_; }

 private:
  void answer_part(std::size_t end, const Write& write);  // answers pending_ up to end

  const Tables& t_;
  const Options& o_;
  std::size_t piece_length_;
  std::u32string pending_;  // the text not answered yet, from the start of a character
  // pinyin: the text is read as pieces (by words, or character by character), which go through
  // the stages after the reader (the spoken tones when asked for, the notation, the writer last);
  // the writer writes to the Write of the call.
  std::optional<WordsInPieces> words_;
  std::optional<NamesInPieces> names_;              // --names: each text read as a person's name
  bool joined_ = false;                             // the plain answer joined as it is read, with no pieces
  std::optional<EveryReadingJoiner> every_joined_;  // the same with every reading, per character
  // Word-aware and joined: the lines whose answers wait, each with its line feed, and the text of
  // the line being read, until it outgrows piece_length_ and is answered in pieces as it comes.
  std::u32string waiting_lines_, line_;
  bool line_in_pieces_ = false;
  JoinState converted_;  // that answer character by character: where it stands
  PieceBuffer read_;
  const Write* write_now_ = nullptr;
  std::unique_ptr<PieceSink> writer_;
  PieceWriter* shown_ = nullptr;  // writer_, when it shows pieces beside their readings (--json...)
  std::unique_ptr<ReadingStyler> styler_;
  std::unique_ptr<PieceSink> sandhi_;   // the spoken tones of 一 and 不, when asked for
  PieceSink* head_ = nullptr;           // the first stage after the reader
  std::optional<StrokeCount> counted_;  // strokes
  double total_alone_ = 0;              // strokes --number
  bool found_nothing_ = false;
};

}  // namespace velquor::cli
