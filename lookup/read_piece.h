// SPDX-License-Identifier: MIT
// A converted text as a list of pieces, each pairing what the text holds with how it is read.
// The answers that show the text and its pinyin side by side (JSON, ruby annotation, pinyin over
// the characters in a terminal) are written from such pieces; the plain answer joins the readings.
#pragma once

#include <string>
#include <vector>

namespace velquor {

struct ReadPiece {
  // As it stands in the text: one user-perceived character of Chinese, or a whole run of text that
  // is not Chinese (a Latin word, a number, punctuation, blanks).
  std::u32string text;
  // The reading as the answer shows it, in the notation asked for (hàng, hang2, hang, ㄏㄤˊ);
  // empty when the piece was not converted.
  std::u32string reading;
  // Every reading of the character in that notation, the one given in context first; filled only
  // when every reading is asked for, else empty.
  std::vector<std::u32string> readings;
  // Whether the text was read as Chinese; a piece copied through is not.
  bool converted = false;
};

}  // namespace velquor
