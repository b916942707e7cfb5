// SPDX-License-Identifier: MIT
// Pinyin over the characters, for reading in a terminal: the readings on one line, the text on the
// next, each converted character in a column as wide as the wider of its reading and itself
// (measured in terminal columns: a wide character takes two, a combining mark none), columns one
// blank apart:
//   yín háng
//   银  行
// Text that was not converted stands on the character line in a column of its own, blanks above
// it. A text wider than the width is wrapped into several such pairs of lines.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "byte_buffer.h"
#include "piece_writers.h"

namespace velquor::cli {

// The columns a terminal gives text: East Asian wide and full-width characters two, combining
// marks and other characters of no width none, the rest one.
std::size_t display_width(std::u32string_view text);

class TwoLineWriter : public PieceWriter {
 public:
  // width: the columns a line may take (at least 1); a single reading wider than that still goes
  // whole on its own line. The rows go to write as UTF-8.
  TwoLineWriter(WriteBytes write, std::size_t width)
      : write_(std::move(write)), width_(width == 0 ? 1 : width) {}
  // The same, to a write that takes code points.
  TwoLineWriter(const Write& write, std::size_t width);
  void put(std::span<const ReadPiece> pieces) override;
  void end_text() override;

 private:
  void put_converted(const ReadPiece& piece);
  void put_other(std::u32string_view text);
  void start_column(std::size_t width);  // a new row first when the column does not fit
  void write_row(bool last);

  WriteBytes write_;
  std::size_t width_;
  ByteLine readings_, characters_;  // the row being filled, in UTF-8
  std::size_t used_ = 0;            // its width so far
  bool in_other_ = false;           // the row's last column is text not converted
  bool wrapped_ = false;            // the current text has already given a row
};

}  // namespace velquor::cli
