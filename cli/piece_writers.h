// SPDX-License-Identifier: MIT
// The answers of pinyin that show each piece of the text beside its reading: JSON Lines for
// programs, HTML ruby annotation (a line, or a whole page ready to print) and, for a terminal, the
// readings on a line above the characters.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "lookup/read_piece.h"
#include "options.h"

namespace velquor::cli {

// Where an answer goes: standard output, as code points; or as UTF-8 already encoded, as the
// writers write it (their markup and padding are their own ASCII, and the text is escaped or
// copied straight into bytes, with no string of code points between).
using Write = std::function<void(std::u32string_view)>;
using WriteBytes = std::function<void(std::string_view)>;

// A WriteBytes that gives what it is given to write as code points.
WriteBytes decoding_to(Write write);

// The last stage of a conversion. Each text's answer ends without a line end, which the caller
// writes after end_text, as for the plain answer.
class PieceWriter : public PieceSink {
 public:
  // Every text has been given: writes what closes the output (the end of a page), with its own
  // line end. Called once, after the last end_text (or with no text at all).
  virtual void end_output() {}
};

// The writer the options ask for (--json, --ruby, --ruby-page, --above), or null for the plain
// answer. write and write_bytes go to the same output; every writer writes to write_bytes, which
// is copied (write is taken for the callers that give both).
std::unique_ptr<PieceWriter> make_piece_writer(const Options& options, const Write& write,
                                               const WriteBytes& write_bytes);

}  // namespace velquor::cli
