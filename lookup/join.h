// SPDX-License-Identifier: MIT
// Joins the pieces of a lookup's answer with a separator: no separator in front of the first
// piece, whatever the separator's length.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "lookup.h"

namespace velquor {

class Joiner {
 public:
  // state: where the answer stands when the text is a piece of a longer one. apostrophes: whether
  // syllables run together take the apostrophe of written pinyin (below).
  explicit Joiner(std::u32string_view sep, JoinState state = {}, bool apostrophes = true)
      : sep_(sep), state_(state), apostrophes_(apostrophes) {}
  // A piece that is no syllable (a copied character, a stroke count). It may come in two parts,
  // written together with no separator between them.
  void add(std::u32string_view piece, std::u32string_view more = {}) {
    put(piece, more);
    if (!piece.empty() || !more.empty()) state_.after_syllable = false;
  }
  // A character's reading: reading as the table writes it (an1), styled as the answer shows it
  // (an, an1 or ān), more what the text joins to the character. Run together, without a
  // separator, a syllable that starts with a, o or e takes an apostrophe when it follows another
  // syllable, as written pinyin does, so 西安 gives xi'an and never reads as 先 xian.
  void add_syllable(std::u32string_view reading, std::u32string_view styled, std::u32string_view more = {}) {
    const bool apostrophe =
        apostrophes_ && sep_.empty() && state_.after_syllable && starts_with_a_o_or_e(reading);
    put(apostrophe ? std::u32string_view(U"'") : std::u32string_view(), styled);
    if (!more.empty()) append(more);
    if (!styled.empty() || !more.empty()) state_.after_syllable = true;
  }
  std::u32string take() { return std::move(out_); }
  // Writes into room, emptied first: the string a take gave back, whose room is then used again.
  void write_into(std::u32string&& room) {
    out_ = std::move(room);
    out_.clear();
  }
  // Room for the answer to a text of length code points, so a line's answer is written without
  // growing its string again and again: a syllable, its tone and a separator for each character,
  // up to a bound past which growing costs little beside the writing.
  void reserve_for(std::size_t length) {
    constexpr std::size_t kPerCharacter = 8, kMost = std::size_t{1} << 16;
    out_.reserve(out_.size() + std::min(length * kPerCharacter, kMost));
  }
  // The text written so far, and a way to empty it keeping its room and where the answer stands,
  // for a writer that hands its text on after every batch of pieces.
  std::u32string_view text() const { return out_; }
  void clear_text() { out_.clear(); }
  // A line feed, after which a new text starts.
  void end_line() {
    out_ += U'\n';
    state_ = {};
  }
  // A new text starts: no separator in front of its first piece.
  void restart() { state_ = {}; }
  JoinState state() const { return state_; }

 private:
  static bool starts_with_a_o_or_e(std::u32string_view reading) {
    return !reading.empty() && (reading[0] == U'a' || reading[0] == U'o' || reading[0] == U'e');
  }
  // Empty parts are common (no separator, no apostrophe, nothing joined): skipped, not appended.
  void put(std::u32string_view piece, std::u32string_view more) {
    if (state_.started && !sep_.empty()) append(sep_);
    if (!piece.empty()) append(piece);
    if (!more.empty()) append(more);
    state_.started = true;
  }
  // A part of one code point, the usual separator and most copied signs, is pushed back: an
  // append would go through a copy of any length.
  void append(std::u32string_view part) {
    if (part.size() == 1) {
      out_.push_back(part[0]);
    } else {
      out_ += part;
    }
  }

  std::u32string_view sep_;
  JoinState state_;
  bool apostrophes_;
  std::u32string out_;
};

}  // namespace velquor
