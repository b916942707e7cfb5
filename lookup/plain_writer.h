// SPDX-License-Identifier: MIT
// The plain answer of a conversion read as pieces: the readings joined by the separator, copied
// text as it stands, as the string functions answer (ftfindpy, ftfindpy_words).
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "join.h"
#include "lookup.h"
#include "read_piece.h"

namespace velquor {

// Where a writer sends its text, a part at a time.
using TextWrite = std::function<void(std::u32string_view)>;

// Every reading of a piece as the plain answer shows them: joined by "/", the one read in context
// first (xing/hang/heng), replacing out's contents.
void join_every_reading(std::span<const std::u32string> readings, std::u32string& out);

class PlainWriter : public PieceSink {
 public:
  // Each put's answer goes to write at once. A piece with every reading shows them joined by "/",
  // the one read in context first (xing/hang/heng).
  PlainWriter(const ConvertSettings& s, TextWrite write);
  PlainWriter(const PlainWriter&) = delete;  // the joiner holds a view of the separator
  PlainWriter& operator=(const PlainWriter&) = delete;
  void put(std::span<const ReadPiece> pieces) override;
  void end_text() override { out_.restart(); }

 private:
  std::u32string separator_;
  Joiner out_;
  TextWrite write_;
  std::u32string shown_;  // every reading of a piece, joined
};

}  // namespace velquor
