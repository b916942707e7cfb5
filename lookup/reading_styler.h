// SPDX-License-Identifier: MIT
// The styling stage of a conversion read as pieces: each converted piece's reading, and every
// reading of its character when those are asked for, written in the notation the settings ask.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "lookup.h"
#include "read_piece.h"

namespace velquor {

// Every reading a character has, in table form (hang2, lv4), most used first; empty for a character
// it knows nothing of.
class ReadingSource {
 public:
  virtual ~ReadingSource() = default;
  virtual std::span<const std::u32string> readings_of(char32_t ch) = 0;
};

class EveryReadingLists;

struct StyleStage {
  // When not null, every piece read gets all its character's readings: the one read in context
  // first, then the others most used first, without those its notation makes equal to one before.
  ReadingSource* every = nullptr;
  // Pieces that were not converted (Latin words, numbers, punctuation, blanks) go no further.
  bool drop_other = false;
};

class ReadingStyler : public PieceSink {
 public:
  // s and next must outlive the styler.
  ReadingStyler(const ConvertSettings& s, PieceSink& next, StyleStage stage = {});
  ~ReadingStyler() override;
  void put(std::span<const ReadPiece> pieces) override;
  // Styles the pieces where they stand and hands them on, unless pieces not converted are dropped.
  void take(std::span<ReadPiece> pieces) override;
  void end_text() override { next_.end_text(); }

 private:
  const ConvertSettings& s_;
  PieceSink& next_;
  StyleStage stage_;
  PieceBuffer buffer_;
  std::u32string styled_;
  std::unique_ptr<EveryReadingLists> every_;  // when every reading is asked for
};

}  // namespace velquor
