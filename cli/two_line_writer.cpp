// SPDX-License-Identifier: MIT
#include "two_line_writer.h"

#include <utf8proc.h>

#include <algorithm>

namespace velquor::cli {

namespace {

std::size_t char_width(char32_t c) {
  if (c > 0x10FFFF) return 1;  // shown as U+FFFD
  const int width = utf8proc_charwidth(static_cast<utf8proc_int32_t>(c));
  return width > 0 ? static_cast<std::size_t>(width) : 0;
}

// A control character would move the cursor or do worse; in the layout it is a blank.
bool is_control(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

void pad(std::u32string& line, std::size_t count) { line.append(count, U' '); }

void trim_end(std::u32string& line) {
  const std::size_t end = line.find_last_not_of(U' ');
  line.erase(end == std::u32string::npos ? 0 : end + 1);
}

}  // namespace

std::size_t display_width(std::u32string_view text) {
  std::size_t width = 0;
  for (char32_t c : text) width += char_width(c);
  return width;
}

void TwoLineWriter::start_column(std::size_t width) {
  if (used_ > 0 && used_ + 1 + width > width_) write_row(false);
  if (used_ > 0) {
    readings_.push_back(U' ');
    characters_.push_back(U' ');
    ++used_;
  }
}

void TwoLineWriter::put_converted(const ReadPiece& piece) {
  const std::size_t reading_width = display_width(piece.reading);
  const std::size_t text_width = display_width(piece.text);
  const std::size_t column = std::max(reading_width, text_width);
  start_column(column);
  readings_ += piece.reading;
  pad(readings_, column - reading_width);
  characters_ += piece.text;
  pad(characters_, column - text_width);
  used_ += column;
  in_other_ = false;
}

void TwoLineWriter::put_other(std::u32string_view text) {
  for (char32_t c : text) {
    if (is_control(c)) c = U' ';
    const std::size_t width = char_width(c);
    if (!in_other_) {
      start_column(width);
      in_other_ = true;
    } else if (width > 0 && used_ > 0 && used_ + width > width_) {
      write_row(false);
    }
    // A row that a wrap starts does not begin with blanks.
    if (c == U' ' && used_ == 0 && wrapped_) continue;
    characters_.push_back(c);
    pad(readings_, width);
    used_ += width;
  }
}

void TwoLineWriter::put(std::span<const ReadPiece> pieces) {
  for (const ReadPiece& piece : pieces) {
    if (piece.converted) {
      put_converted(piece);
    } else {
      put_other(piece.text);
    }
  }
}

void TwoLineWriter::write_row(bool last) {
  trim_end(readings_);
  trim_end(characters_);
  row_ = readings_;
  row_.push_back(U'\n');
  row_ += characters_;
  if (!last) row_.push_back(U'\n');
  write_(row_);
  readings_.clear();
  characters_.clear();
  used_ = 0;
  wrapped_ = !last;
}

void TwoLineWriter::end_text() {
  write_row(true);
  in_other_ = false;
}

}  // namespace velquor::cli
