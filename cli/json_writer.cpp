// SPDX-License-Identifier: MIT
#include "json_writer.h"

#include "json.h"

namespace velquor::cli {

void JsonLinesWriter::put(std::span<const ReadPiece> pieces) {
  for (const ReadPiece& piece : pieces) {
    text_ += piece.text;
    pieces_ += pieces_.empty() ? U"{\"text\":" : U",{\"text\":";
    append_json_string(piece.text, pieces_);
    if (piece.converted) {
      pieces_ += U",\"reading\":";
      append_json_string(piece.reading, pieces_);
      if (!piece.readings.empty()) {
        pieces_ += U",\"readings\":[";
        for (std::size_t i = 0; i < piece.readings.size(); ++i) {
          if (i > 0) pieces_.push_back(U',');
          append_json_string(piece.readings[i], pieces_);
        }
        pieces_.push_back(U']');
      }
    }
    pieces_ += piece.converted ? U",\"converted\":true}" : U",\"converted\":false}";
  }
}

void JsonLinesWriter::end_text() {
  document_ = U"{\"text\":";
  append_json_string(text_, document_);
  document_ += U",\"pieces\":[";
  document_ += pieces_;
  document_ += U"]}";
  write_(document_);
  text_.clear();
  pieces_.clear();
}

}  // namespace velquor::cli
