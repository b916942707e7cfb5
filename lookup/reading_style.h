// SPDX-License-Identifier: MIT
// A reading written as the conversion settings ask: in pinyin with the tone digit kept or dropped,
// or a tone mark; or in another notation (notation.h).
#pragma once

#include <string>
#include <string_view>

#include "lookup.h"
#include "notation.h"
#include "tone_marks.h"

namespace velquor {

// run as it goes into the answer: a view of run itself, or of buffer when it is written anew.
inline std::u32string_view styled_reading(std::u32string_view run, const ConvertSettings& s,
                                          std::u32string& buffer) {
  if (s.notation != Notation::Letters || s.umlaut != Umlaut::Usual) {
    write_reading(run, s, buffer);
    return buffer;
  }
  if (s.marks) {
    write_tone_mark(run, buffer);
    return buffer;
  }
  if (!s.tones && !run.empty() && run.back() >= U'0' && run.back() <= U'9') run.remove_suffix(1);
  return run;
}

}  // namespace velquor
