// SPDX-License-Identifier: MIT
// The styling stage of a conversion read as pieces: each converted piece's reading, and every
// reading of its character when those are asked for, written in the notation the settings ask.
#pragma once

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
  ReadingStyler(const ConvertSettings& s, PieceSink& next, StyleStage stage = {})
      : s_(s), next_(next), stage_(stage) {}
  void put(std::span<const ReadPiece> pieces) override;
  void end_text() override { next_.end_text(); }

 private:
  // What is kept of a character, made the first time it is read: every reading in the notation
  // asked for, each once, most used first; and the lists its pieces are given, one for each
  // reading in context met so far, that one first and then the others.
  struct EveryStyled {
    std::vector<std::u32string> styled;
    // A list's strings stay where they are when more lists are added (a vector moved keeps its
    // elements), so the pieces handed on may point to any of them.
    std::vector<std::vector<std::u32string>> lists;
  };
  std::span<const std::u32string> every_reading(char32_t ch, std::u32string_view reading);
  EveryStyled& every_styled(char32_t ch);

  const ConvertSettings& s_;
  PieceSink& next_;
  StyleStage stage_;
  PieceBuffer buffer_;
  std::u32string styled_;
  std::unordered_map<char32_t, EveryStyled> every_styled_;
  std::vector<EveryStyled*> bmp_styled_;  // those of the BMP, by code point
};

}  // namespace velquor
