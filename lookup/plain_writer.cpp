// SPDX-License-Identifier: MIT
#include "plain_writer.h"

#include <utility>

#include "notation.h"

namespace velquor {

// Clears out first so one buffer can serve every piece; a slash goes before each reading once out
// has text, so {xing, hang} gives xing/hang.
void join_every_reading(std::span<const std::u32string> readings, std::u32string& out) {
  out.clear();
  for (const std::u32string& r : readings) {
    if (!out.empty()) out += U'/';
    out += r;
  }
}

// separator_ is empty unless separating, and it is declared before out_, so the joiner's view of
// it is taken after the string exists.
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
      join_every_reading(p.readings, shown_);
      shown = shown_;
    }
    // What the text joins to the character (a combining mark) follows its reading.
    out_.add_syllable(p.raw, shown, std::u32string_view(p.text).substr(p.text.empty() ? 0 : 1));
  }
  // Each put sends only its own pieces' text and clears it afterwards.
  write_(out_.text());
  out_.clear_text();
}

}  // namespace velquor
