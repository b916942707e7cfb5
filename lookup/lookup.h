// SPDX-License-Identifier: MIT
// The three lookups: pure functions from the tables, an input text and the settings read from a
// page's controls at the moment of the command, to the text shown as the answer. They never fail:
// a character the table lacks is copied through.
#pragma once

#include <string>
#include <string_view>

#include "dict/tables.h"

namespace velquor {

// Pinyin search: the characters standing in front of every whole-syllable occurrence of py in
// pytab, in table order, nothing between them. Over 你ni3泥ni2年nian2, pyfingft("ni") gives 你泥:
// the tone digit after ni ends the syllable, the a after nian does not; "ni3" gives 你; "i3" gives
// nothing, since n stands before it; "NI3" gives nothing, comparison being case-sensitive. An
// occurrence counts only when the character before it fails ischn, so a query never picks up the
// tone digit of the previous entry. An empty py finds nothing.
std::u32string pyfingft(const Tables& t, std::u32string_view py);

// How a conversion writes each reading (notation.h): pinyin in letters, or its initial, its
// final, its first letter, or zhuyin.
enum class Notation : unsigned char { Letters, Initials, Finals, First, Zhuyin };

// How ü is written where a notation writes it: as usual (v without tone marks, ü with them), or v
// or ü always.
enum class Umlaut : unsigned char { Usual, V, U };

struct ConvertSettings {
  bool separate = true;             // the 用 _ 把拼音隔开 check box
  std::u32string separator = U" ";  // the separator box beside it
  bool tones = false;               // the 带声调 check box
  bool marks = false;  // tone marks (nǐ) instead of digits, whatever tones says; the window never sets it
  // The window never sets these: pinyin letters, ü as usual.
  Notation notation = Notation::Letters;
  Umlaut umlaut = Umlaut::Usual;
};

// Where an answer stands between the pieces of a long text. A text cut between user-perceived
// characters and answered piece after piece, each call given the state the previous one left,
// gives the answer of the whole text, so a line of any length is answered in bounded memory.
struct JoinState {
  bool started = false;         // something was written: the next piece follows a separator
  bool after_syllable = false;  // the last text written belongs to a syllable
};

// Pinyin conversion: each character replaced by the pinyin of its first entry in pytab, the tone
// digit dropped unless tones is on; characters the table lacks, and the signs from "0" to "z",
// copied through; the pieces joined by the separator when separate is on. With the starting
// settings, 你，好 gives "ni ， hao"; with tones on and separate off, 你好 gives "ni3hao3"; with
// marks on, "nǐ hǎo" (see tone_marks.h).
std::u32string ftfindpy(const Tables& t, std::u32string_view ft, const ConvertSettings& s);
std::u32string ftfindpy(const Tables& t, std::u32string_view ft, const ConvertSettings& s, JoinState& state);

class PieceSink;
class PieceBuffer;

// The same conversion as pieces (read_piece.h): each user-perceived character, whole, with its
// reading in table form, or copied, handed to sink in order; buffer is where they are made, kept
// by the caller so that its room serves the next call. A text may come in pieces cut between
// user-perceived characters; the caller ends it with sink.end_text().
void read_characters(const Tables& t, std::u32string_view ft, PieceSink& sink, PieceBuffer& buffer);

struct CountSettings {
  bool total = true;                // the 总共笔画 check box
  std::u32string separator = U",";  // the separator box of the stroke page
};

// Stroke count over bhtab holding 中4国8. Total off: each character's count, characters the table
// lacks copied, all joined by the separator: 中x国 gives "4,x,8". Total on: the sum, followed by
// the missing characters that come after the last found one: 中国 gives "12", 中国x "12,x",
// x中国 "12", xy "x,y". A found character with an empty value counts 0.
std::u32string ftbh(const Tables& t, std::u32string_view ft, const CountSettings& s);

// Stroke count piece by piece: with total off, ftbh over a piece of a longer text; with total on,
// add each piece, then answer() gives ftbh's answer for the whole text. What it keeps between
// pieces is the total and the missing characters after the last found one.
class StrokeCount {
 public:
  StrokeCount(const Tables& t, const CountSettings& s) : t_(t), s_(s) {}
  // With total off, the counts of the piece's characters; with total on, nothing yet.
  std::u32string add(std::u32string_view piece);
  // With total on, the answer for all pieces added; with total off, nothing.
  std::u32string answer() const;

 private:
  const Tables& t_;
  CountSettings s_;
  JoinState each_;    // total off: where the counts stand
  double total_ = 0;  // total on: the sum so far
  bool any_found_ = false;
  std::u32string joined_to_last_;  // what the text joins to the last found character
  std::u32string missing_after_;   // the missing characters since then, separator before each
};

// The stroke total alone, for scripts: the sum of the counts of the characters found, counted as
// ftbh counts them; characters the table lacks add nothing. Over bhtab holding 中4国8, 中x国 gives
// 12 and xy gives 0. A long text may be counted piece by piece, each piece counting on from the
// total before it (total_before), with the very sum of the whole text.
double stroke_total(const Tables& t, std::u32string_view ft, double total_before = 0);

}  // namespace velquor
