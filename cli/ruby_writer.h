// SPDX-License-Identifier: MIT
// HTML ruby annotation: each converted piece as <ruby>汉<rt>hàn</rt></ruby>, the text between as
// HTML text, one line of output per text. Everything from the text is escaped, so markup in it
// (<script>) stays text. As a page, the lines are paragraphs of a complete HTML5 document with a
// style sheet that keeps the readings legible on paper.
#pragma once

#include <string>
#include <string_view>

#include "piece_writers.h"

namespace velquor::cli {

// Appends text as HTML text (also safe inside a quoted attribute value): & < > " ' as character
// references, control characters (but tab) as U+FFFD.
void append_html_text(std::u32string_view text, std::u32string& out);

class RubyWriter : public PieceWriter {
 public:
  // page: a whole document, each text a paragraph, instead of bare lines.
  RubyWriter(Write write, bool page) : write_(std::move(write)), page_(page) {}
  void put(std::span<const ReadPiece> pieces) override;
  void end_text() override;
  void end_output() override;

 private:
  void start_text();  // the page's head before the first text, a paragraph's start

  Write write_;
  bool page_;
  bool page_started_ = false;
  bool in_text_ = false;
  std::u32string out_;
};

}  // namespace velquor::cli
