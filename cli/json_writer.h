// SPDX-License-Identifier: MIT
// JSON Lines: one document per text,
//   {"text":"银行","pieces":[{"text":"银","reading":"yin","converted":true},...]}
// a piece not converted has no reading, and each converted piece carries "readings", an array,
// when every reading was asked for. A document is held until its text ends, so a text that stops
// short (input that is not valid in its encoding) never leaves half a document on the output.
// What is held is the document's own bytes, escaped as they come: memory is about the size of
// the output for that text.
#pragma once

#include <string>

#include "byte_buffer.h"
#include "piece_writers.h"

namespace velquor::cli {

class JsonLinesWriter : public PieceWriter {
 public:
  // Each document goes to write as UTF-8, in parts, all within the end_text of its text.
  explicit JsonLinesWriter(WriteBytes write) : write_(std::move(write)) {}
  void put(std::span<const ReadPiece> pieces) override;
  void end_text() override;

 private:
  WriteBytes write_;
  ByteBuffer text_;    // the text so far, escaped: the inside of its literal
  ByteBuffer pieces_;  // its pieces so far, as members of the "pieces" array
};

}  // namespace velquor::cli
