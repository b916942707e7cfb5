// SPDX-License-Identifier: MIT
// HTML ruby annotation: each converted piece as <ruby>汉<rt>hàn</rt></ruby>, the text between as
// HTML text, one line of output per text. Everything from the text is escaped, so markup in it
// (<script>) stays text. As a page, the lines are paragraphs of a complete HTML5 document with a
// style sheet that keeps the readings legible on paper.
#pragma once

#include <string>
#include <string_view>

#include "byte_buffer.h"
#include "piece_writers.h"

namespace velquor::cli {

// Writes text at p as HTML text in UTF-8 (also safe inside a quoted attribute value): & < > " ' as
// character references, control characters (but tab) as U+FFFD, as is what UTF-8 cannot carry.
// p has room for html_text_bound(text) bytes; gives the end of what was written.
char* write_html_text(std::u32string_view text, char* p);
// The most bytes that takes: 6 a code point (&quot;).
constexpr std::size_t html_text_bound(std::u32string_view text) { return 6 * text.size(); }

class RubyWriter : public PieceWriter {
 public:
  // page: a whole document, each text a paragraph, instead of bare lines. The markup goes to write
  // as UTF-8, a batch of pieces at a time.
  RubyWriter(WriteBytes write, bool page) : write_(std::move(write)), page_(page) {}
  // The same, to a write that takes code points.
  RubyWriter(const Write& write, bool page);
  void put(std::span<const ReadPiece> pieces) override;
  void end_text() override;
  void end_output() override;

 private:
  void start_text();  // the page's head before the first text, a paragraph's start

  WriteBytes write_;
  bool page_;
  bool page_started_ = false;
  bool in_text_ = false;
  ByteLine out_;  // a batch's markup
};

}  // namespace velquor::cli
