// SPDX-License-Identifier: MIT
// Texts cut into read pieces from fuzz bytes, for the writer targets. The bytes are UTF-8 read
// leniently (a bad byte is U+FFFD), except that 0xFE and the three bytes after it give any code
// point up to 0xFFFFFF, surrogates and values past U+10FFFF included. Four control characters
// give the shape: U+001E ends a text, U+001F a piece, U+001C a call to put; inside a piece,
// U+001D starts its reading (a piece without one was not converted), and each further U+001D
// another of its readings. Every other code point is text.
#pragma once

#include <cstddef>
#include <deque>
#include <string_view>
#include <vector>

#include "dict/utf8_text.h"
#include "lookup/read_piece.h"

namespace velquor::fuzz {

// One text as the stages give it: the pieces of each call to put.
using FuzzText = std::vector<std::vector<ReadPiece>>;

inline std::u32string fuzz_code_points(std::string_view bytes) {
  std::u32string out;
  std::size_t run = 0;
  for (std::size_t i = 0; i < bytes.size();) {
    if (static_cast<unsigned char>(bytes[i]) != 0xFE || i + 3 >= bytes.size()) {
      ++i;
      continue;
    }
    out += utf8_to_text(bytes.substr(run, i - run));
    char32_t c = 0;
    for (std::size_t k = 1; k <= 3; ++k) c = c << 8 | static_cast<unsigned char>(bytes[i + k]);
    out.push_back(c);
    i += 4;
    run = i;
  }
  return out + utf8_to_text(bytes.substr(run));
}

// The pieces' lists of readings are kept in readings, which must outlive the texts.
inline std::vector<FuzzText> fuzz_texts(std::string_view bytes,
                                        std::deque<std::vector<std::u32string>>& readings) {
  std::vector<FuzzText> texts(1, FuzzText(1));
  ReadPiece piece;
  std::vector<std::u32string> every;
  int field = 0;  // 0: the text; 1: the reading; 2 on: the readings
  bool started = false;
  auto end_piece = [&] {
    if (!started) return;
    if (piece.converted && every.size() > 1) piece.readings = readings.emplace_back(std::move(every));
    texts.back().back().push_back(piece);
    piece = ReadPiece();
    every.clear();
    field = 0;
    started = false;
  };
  for (char32_t c : fuzz_code_points(bytes)) {
    switch (c) {
      case 0x1E:
        end_piece();
        texts.emplace_back(1);
        break;
      case 0x1F:
        end_piece();
        break;
      case 0x1C:
        end_piece();
        texts.back().emplace_back();
        break;
      case 0x1D:
        started = true;
        piece.converted = true;
        ++field;
        if (field >= 1) every.emplace_back();
        break;
      default:
        started = true;
        if (field == 0) {
          piece.text.push_back(c);
        } else {
          if (field == 1) piece.reading.push_back(c);
          every.back().push_back(c);
        }
    }
  }
  end_piece();
  return texts;
}

}  // namespace velquor::fuzz
