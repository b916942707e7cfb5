// SPDX-License-Identifier: MIT
// A converted text as a list of pieces, each pairing what the text holds with how it is read.
// The answers that show the text and its pinyin side by side (JSON, ruby annotation, pinyin over
// the characters in a terminal) are written from such pieces; the plain answer joins the readings.
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velquor {

struct ReadPiece {
  // As it stands in the text: one user-perceived character of Chinese, or a whole run of text that
  // is not Chinese (a Latin word, a number, punctuation, blanks).
  std::u32string text;
  // The reading as the table writes it, tone digit last (hang2, lv4, ma5), after the spoken tones of
  // 一 and 不 when those are asked for; empty when the piece was not converted. Written pinyin's
  // rules (the apostrophe of xi'an) look at this form.
  std::u32string raw;
  // The reading as the answer shows it, in the notation asked for (hàng, hang2, hang, ㄏㄤˊ);
  // empty when the piece was not converted.
  std::u32string reading;
  // Every reading of the character in that notation, the one given in context first; set only
  // when every reading is asked for, else empty. The list is not the piece's own: the stage that
  // sets it keeps one per character and reading in context, shared by all the pieces read so, and
  // keeps it at least as long as the span of pieces it hands on is valid.
  std::span<const std::u32string> readings;
  // Whether the text was read as Chinese; a piece copied through is not.
  bool converted = false;

  bool operator==(const ReadPiece& o) const {
    return text == o.text && raw == o.raw && reading == o.reading && converted == o.converted &&
           std::equal(readings.begin(), readings.end(), o.readings.begin(), o.readings.end());
  }
};

// Takes a converted text as it is read, in order. The stages of a conversion are sinks, each passing
// what it made to the next: the reader of the text fills raw; the spoken tones of 一 and 不, when
// asked for, change raw (holding back a piece until they know what follows); the notation fills
// reading and readings; a writer turns pieces into output (plain pinyin, JSON, ruby, two lines).
class PieceSink {
 public:
  virtual ~PieceSink() = default;
  // The next pieces of the current text. The span and its pieces are valid only during the call:
  // a stage that holds a piece back copies it (the stages reuse their buffers, so that a piece
  // costs no allocation once they are warm).
  virtual void put(std::span<const ReadPiece> pieces) = 0;
  // The same, from a stage that is done with the pieces once the call returns (it empties its
  // buffer): the sink may change them and hand them on changed, instead of copying each. By
  // default they are taken as put takes them.
  virtual void take(std::span<ReadPiece> pieces) { put(pieces); }
  // The current text has ended: everything held back goes on, then the next put starts a new text.
  virtual void end_text() = 0;
};

// The pieces a stage hands on in one put, kept from one put to the next: a piece taken again keeps
// the room its strings had, so a warm buffer makes pieces without allocating.
class PieceBuffer {
 public:
  // A piece at the end, emptied, its strings keeping their room.
  ReadPiece& next() {
    if (size_ == pieces_.size()) pieces_.emplace_back();
    ReadPiece& p = pieces_[size_++];
    p.text.clear();
    p.raw.clear();
    p.reading.clear();
    p.readings = {};
    p.converted = false;
    return p;
  }
  // A piece of text copied through, not converted.
  void copied(std::u32string_view text) { next().text.assign(text); }
  // A character read as raw (its reading in table form), text being the whole character.
  void read(std::u32string_view text, std::u32string_view raw) {
    ReadPiece& p = next();
    p.text.assign(text);
    p.raw.assign(raw);
    p.converted = true;
  }
  std::span<const ReadPiece> pieces() const { return {pieces_.data(), size_}; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // Hands the pieces to sink, which may change them, and starts again.
  void put_to(PieceSink& sink) {
    if (size_ > 0) sink.take({pieces_.data(), size_});
    size_ = 0;
  }

 private:
  std::vector<ReadPiece> pieces_;
  std::size_t size_ = 0;
};

}  // namespace velquor
