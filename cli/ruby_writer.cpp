// SPDX-License-Identifier: MIT
#include "ruby_writer.h"

namespace velquor::cli {

namespace {

// The head of a page: ruby over the characters, large enough to read the tone marks on paper, a
// line height that leaves room for the readings, and no paragraph split across two sheets.
constexpr std::u32string_view kPageHead =
    U"<!DOCTYPE html>\n"
    U"<html lang=\"zh\">\n"
    U"<head>\n"
    U"<meta charset=\"utf-8\">\n"
    U"<title>拼音 pinyin</title>\n"
    U"<style>\n"
    U"body { font-size: 20pt; line-height: 2.2; margin: 1.5cm; }\n"
    U"ruby { ruby-position: over; ruby-align: center; }\n"
    U"rt { font-size: 0.5em; }\n"
    U"p { margin: 0 0 0.6em; }\n"
    U"@media print { body { margin: 0; } p { break-inside: avoid; } }\n"
    U"</style>\n"
    U"</head>\n"
    U"<body>\n";
constexpr std::u32string_view kPageEnd = U"</body>\n</html>\n";

}  // namespace

void append_html_text(std::u32string_view text, std::u32string& out) {
  for (char32_t c : text) {
    switch (c) {
      case U'&':
        out += U"&amp;";
        break;
      case U'<':
        out += U"&lt;";
        break;
      case U'>':
        out += U"&gt;";
        break;
      case U'"':
        out += U"&quot;";
        break;
      case U'\'':
        out += U"&#39;";
        break;
      default:
        // A control character has no place in a page (HTML counts it a parse error, and a
        // reference to one in 0x80-0x9F means a Windows-1252 character instead): it shows as
        // the replacement character.
        if ((c < 0x20 && c != U'\t') || (c >= 0x7F && c <= 0x9F)) {
          out.push_back(U'\uFFFD');
        } else {
          out.push_back(c);
        }
    }
  }
}

void RubyWriter::start_text() {
  if (in_text_) return;
  if (page_ && !page_started_) {
    write_(kPageHead);
    page_started_ = true;
  }
  if (page_) write_(U"<p>");
  in_text_ = true;
}

void RubyWriter::put(std::span<const ReadPiece> pieces) {
  start_text();
  out_.clear();
  for (const ReadPiece& piece : pieces) {
    if (!piece.converted) {
      append_html_text(piece.text, out_);
      continue;
    }
    out_ += U"<ruby>";
    append_html_text(piece.text, out_);
    out_ += U"<rt>";
    append_html_text(piece.reading, out_);
    out_ += U"</rt></ruby>";
  }
  write_(out_);
}

void RubyWriter::end_text() {
  start_text();
  if (page_) write_(U"</p>");
  in_text_ = false;
}

void RubyWriter::end_output() {
  if (!page_) return;
  if (!page_started_) write_(kPageHead);
  page_started_ = true;
  write_(kPageEnd);
}

}  // namespace velquor::cli
