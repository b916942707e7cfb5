// SPDX-License-Identifier: MIT
#include "two_line_writer.h"

#include <utf8proc.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "utf8.h"

namespace velquor::cli {

namespace {

std::size_t utf8proc_width(char32_t c) {
  if (c > 0x10FFFF) return 1;  // shown as U+FFFD
  const int width = utf8proc_charwidth(static_cast<utf8proc_int32_t>(c));
  return width > 0 ? static_cast<std::size_t>(width) : 0;
}

// The width of every character of the Basic Multilingual Plane, as utf8proc gives it, taken once
// when the first width is asked for: then a character of the text costs one look-up in this table
// instead of a call into utf8proc's own.
using BmpWidths = std::array<std::uint8_t, 0x10000>;

const BmpWidths& bmp_widths() {
  static const BmpWidths widths = [] {
    BmpWidths w;
    for (char32_t c = 0; c < 0x10000; ++c) w[c] = static_cast<std::uint8_t>(utf8proc_width(c));
    return w;
  }();
  return widths;
}

std::size_t char_width(const BmpWidths& widths, char32_t c) {
  return c < 0x10000 ? widths[c] : utf8proc_width(c);
}

// A control character would move the cursor or do worse; in the layout it is a blank.
bool is_control(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// Writes count blanks at p, which has room for count + kFewBlanks bytes: as many as a column's
// padding usually takes, those are copied whole, without a call.
constexpr std::size_t kFewBlanks = 8;

char* put_blanks(char* p, std::size_t count) {
  if (count <= kFewBlanks) {
    std::memcpy(p, "        ", kFewBlanks);
  } else {
    std::memset(p, ' ', count);
  }
  return p + count;
}

// Appends text to line in UTF-8, then blanks.
void put_padded(ByteLine& line, std::u32string_view text, std::size_t blanks) {
  line.wrote(put_blanks(put_utf8(text, line.room(utf8_bound(text) + blanks + kFewBlanks)), blanks));
}

}  // namespace

std::size_t display_width(std::u32string_view text) {
  const BmpWidths& widths = bmp_widths();
  std::size_t width = 0;
  for (char32_t c : text) width += char_width(widths, c);
  return width;
}

TwoLineWriter::TwoLineWriter(const Write& write, std::size_t width)
    : TwoLineWriter(decoding_to(write), width) {}

void TwoLineWriter::start_column(std::size_t width) {
  if (used_ > 0 && used_ + 1 + width > width_) write_row(false);
  if (used_ > 0) {
    readings_.push_back(' ');
    characters_.push_back(' ');
    ++used_;
  }
}

void TwoLineWriter::put_converted(const ReadPiece& piece) {
  const std::size_t reading_width = display_width(piece.reading);
  const std::size_t text_width = display_width(piece.text);
  const std::size_t column = std::max(reading_width, text_width);
  start_column(column);
  put_padded(readings_, piece.reading, column - reading_width);
  put_padded(characters_, piece.text, column - text_width);
  used_ += column;
  in_other_ = false;
}

void TwoLineWriter::put_other(std::u32string_view text) {
  const BmpWidths& widths = bmp_widths();
  for (char32_t c : text) {
    if (is_control(c)) c = U' ';
    const std::size_t width = char_width(widths, c);
    if (!in_other_) {
      start_column(width);
      in_other_ = true;
    } else if (width > 0 && used_ > 0 && used_ + width > width_) {
      write_row(false);
    }
    // A row that a wrap starts does not begin with blanks.
    if (c == U' ' && used_ == 0 && wrapped_) continue;
    characters_.wrote(put_utf8(c, characters_.room(4)));
    readings_.wrote(put_blanks(readings_.room(width + kFewBlanks), width));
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
  readings_.trim_end(' ');
  characters_.trim_end(' ');
  readings_.push_back('\n');
  if (!last) characters_.push_back('\n');
  write_(readings_.view());
  if (characters_.size() > 0) write_(characters_.view());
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
