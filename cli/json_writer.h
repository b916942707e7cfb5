// SPDX-License-Identifier: MIT
// JSON Lines: one document per text,
//   {"text":"银行","pieces":[{"text":"银","reading":"yin","converted":true},...]}
// a piece not converted has no reading, and each converted piece carries "readings", an array,
// when every reading was asked for. A document is held until its text ends, so a text that stops
// short (input that is not valid in its encoding) never leaves half a document on the output.
#pragma once

#include <string>

#include "piece_writers.h"

namespace velquor::cli {

class JsonLinesWriter : public PieceWriter {
 public:
  explicit JsonLinesWriter(Write write) : write_(std::move(write)) {}
  void put(std::span<const ReadPiece> pieces) override;
  void end_text() override;

 private:
  Write write_;
  std::u32string text_;    // the text so far
  std::u32string pieces_;  // its pieces so far, as members of the "pieces" array
  std::u32string head_;    // the document up to its pieces
};

}  // namespace velquor::cli
