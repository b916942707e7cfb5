// SPDX-License-Identifier: MIT
#include "json_writer.h"

#include "json.h"

namespace velquor::cli {

namespace {

using namespace std::string_view_literals;  // the constant parts, their lengths known when compiled

// A string literal of text, taking the common case of nothing to escape in one append.
void append_literal(std::u32string_view text, std::u32string& out) {
  for (char32_t c : text) {
    if (c < 0x20 || c == U'"' || c == U'\\' || c == 0x2028 || c == 0x2029 || (c >= 0xD800 && c <= 0xDFFF) ||
        c > 0x10FFFF) {
      append_json_string(text, out);
      return;
    }
  }
  out.push_back(U'"');
  out += text;
  out.push_back(U'"');
}

}  // namespace

void JsonLinesWriter::put(std::span<const ReadPiece> pieces) {
  for (const ReadPiece& piece : pieces) {
    text_ += piece.text;
    pieces_ += pieces_.empty() ? U"{\"text\":"sv : U",{\"text\":"sv;
    append_literal(piece.text, pieces_);
    if (piece.converted) {
      pieces_ += U",\"reading\":"sv;
      append_literal(piece.reading, pieces_);
      if (!piece.readings.empty()) {
        pieces_ += U",\"readings\":["sv;
        for (std::size_t i = 0; i < piece.readings.size(); ++i) {
          if (i > 0) pieces_.push_back(U',');
          append_literal(piece.readings[i], pieces_);
        }
        pieces_.push_back(U']');
      }
    }
    pieces_ += piece.converted ? U",\"converted\":true}"sv : U",\"converted\":false}"sv;
  }
}

void JsonLinesWriter::end_text() {
  // Written in three parts, all in this call, so the document still leaves whole or not at all.
  head_ = U"{\"text\":";
  append_json_string(text_, head_);
  head_ += U",\"pieces\":[";
  write_(head_);
  write_(pieces_);
  write_(U"]}");
  text_.clear();
  pieces_.clear();
}

}  // namespace velquor::cli
