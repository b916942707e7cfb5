// SPDX-License-Identifier: MIT
#include "plain_writer.h"

#include <utility>

#include "notation.h"

namespace velquor {

PlainWriter::PlainWriter(const ConvertSettings& s, TextWrite write)
    : separator_(s.separate ? s.separator : std::u32string()),
      out_(separator_, JoinState{}, takes_apostrophe(s)),
      write_(std::move(write)) {}

void PlainWriter::put(std::span<const ReadPiece> pieces) {
  for (const ReadPiece& p : pieces) {
    if (!p.converted) {
      out_.add(p.text);
      continue;
    }
    std::u32string_view shown = p.reading;
    if (p.readings.size() > 1) {
      shown_.clear();
      for (const std::u32string& r : p.readings) {
        if (!shown_.empty()) shown_ += U'/';
        shown_ += r;
      }
      shown = shown_;
    }
    // What the text joins to the character (a combining mark) follows its reading.
    out_.add_syllable(p.raw, shown, std::u32string_view(p.text).substr(p.text.empty() ? 0 : 1));
  }
  write_(out_.text());
  out_.clear_text();
}

}  // namespace velquor
