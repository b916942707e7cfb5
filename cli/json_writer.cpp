// SPDX-License-Identifier: MIT
#include "json_writer.h"

#include "json.h"

namespace velquor::cli {

using namespace std::string_view_literals;

namespace {

// The literal of text, with its quotes.
char* put_literal(char* p, std::u32string_view text) {
  *p++ = '"';
  p = write_json_chars(text, p);
  *p++ = '"';
  return p;
}

}  // namespace

void JsonLinesWriter::put(std::span<const ReadPiece> pieces) {
  for (const ReadPiece& piece : pieces) {
    text_.wrote(write_json_chars(piece.text, text_.room(json_chars_bound(piece.text))));
    // The most the piece's member takes: its constant parts, each literal's quotes and inside.
    std::size_t bound = 64 + json_chars_bound(piece.text) + json_chars_bound(piece.reading);
    for (const std::u32string& r : piece.readings) bound += 3 + json_chars_bound(r);
    char* p = pieces_.room(bound);
    p = pieces_.empty() ? put_constant(p, "{\"text\":") : put_constant(p, ",{\"text\":");
    p = put_literal(p, piece.text);
    if (piece.converted) {
      p = put_constant(p, ",\"reading\":");
      p = put_literal(p, piece.reading);
      if (!piece.readings.empty()) {
        p = put_constant(p, ",\"readings\":[");
        for (std::size_t i = 0; i < piece.readings.size(); ++i) {
          if (i > 0) *p++ = ',';
          p = put_literal(p, piece.readings[i]);
        }
        *p++ = ']';
      }
    }
    p = piece.converted ? put_constant(p, ",\"converted\":true}") : put_constant(p, ",\"converted\":false}");
    pieces_.wrote(p);
  }
}

void JsonLinesWriter::end_text() {
  // Written in parts, all in this call, so the document still leaves whole or not at all.
  write_("{\"text\":\""sv);
  text_.write_to(write_);
  write_("\",\"pieces\":["sv);
  pieces_.write_to(write_);
  write_("]}"sv);
  text_.clear();
  pieces_.clear();
}

}  // namespace velquor::cli
