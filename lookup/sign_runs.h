// SPDX-License-Identifier: MIT
// Runs of text that is not Chinese but is read as one word: a Latin word (iPhone, café, don't), a
// number (2024, 3.14), in ASCII or full-width forms. Word-aware conversion copies such a run as one
// piece instead of sign by sign.
#pragma once

#include <cstddef>
#include <string_view>

namespace velquor {

// Latin letters: ASCII, full-width, and the accented letters of Latin-1 and Latin Extended-A/B
// (× and ÷ excepted).
constexpr bool is_run_letter(char32_t c) {
  return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= U'\uFF21' && c <= U'\uFF3A') ||
         (c >= U'\uFF41' && c <= U'\uFF5A') ||
         (c >= U'\u00C0' && c <= U'\u024F' && c != U'\u00D7' && c != U'\u00F7');
}

constexpr bool is_run_digit(char32_t c) {
  return (c >= U'0' && c <= U'9') || (c >= U'\uFF10' && c <= U'\uFF19');
}

// Asked of every character a word-aware split begins with: the ideographs, most of a Chinese text,
// lie between the Latin letters and the full-width forms, and the spaces and ASCII punctuation
// that come before the digits, and are told apart by a comparison or two.
constexpr bool is_run_sign(char32_t c) {
  if (c < U'0' || (c >= U'\u0250' && c < U'\uFF10')) return false;
  return is_run_letter(c) || is_run_digit(c);
}

// A sign that joins the run only between two signs of one kind: an apostrophe between letters
// (don't, l'eau), a point between digits (3.14).
constexpr bool joins_inside_run(char32_t before, char32_t c, char32_t after) {
  if (c == U'\'' || c == U'\u2019' || c == U'\uFF07') return is_run_letter(before) && is_run_letter(after);
  if (c == U'.' || c == U'\uFF0E') return is_run_digit(before) && is_run_digit(after);
  return false;
}

// The end of the run that starts at keys[i] (a run sign): the position just after its last sign.
// keys holds one code point per user-perceived character.
inline std::size_t run_end(std::u32string_view keys, std::size_t i) {
  std::size_t j = i + 1;
  while (j < keys.size()) {
    if (is_run_sign(keys[j])) {
      ++j;
    } else if (j + 1 < keys.size() && joins_inside_run(keys[j - 1], keys[j], keys[j + 1])) {
      j += 2;
    } else {
      break;
    }
  }
  return j;
}

// Whether a run may hold both keys[k - 1] and keys[k] (0 < k < keys.size()), so that a text cut
// there would split it; a sign that joins only when followed by the right one counts as joining
// while what follows it is not known yet (k is the last).
inline bool run_crosses(std::u32string_view keys, std::size_t k) {
  const char32_t before = keys[k - 1], c = keys[k];
  if (is_run_sign(before) && is_run_sign(c)) return true;
  if (is_run_sign(before) && k + 1 == keys.size()) return joins_inside_run(before, c, before);
  if (is_run_sign(before) && joins_inside_run(before, c, keys[k + 1])) return true;
  return k >= 2 && is_run_sign(c) && joins_inside_run(keys[k - 2], before, c);
}

}  // namespace velquor
