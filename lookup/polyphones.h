// SPDX-License-Identifier: MIT
// Readings of the commonest polyphonic characters from their neighbours, for a character that no
// word of the words table holds.
#pragma once

#include <string_view>

#include "polyphone_rules.h"

namespace velquor {

// The reading (letters and tone digit) of ch standing alone, given the text before it, the piece
// of the split just before it (a word, or one character), the piece just after it and the text
// after it; empty when no rule speaks for ch. Traditional forms follow the same rules.
std::u32string_view polyphone_reading(std::u32string_view text_before, std::u32string_view piece_before,
                                      char32_t ch, std::u32string_view piece_after,
                                      std::u32string_view text_after);

// Whether some rule speaks for ch, wherever it stands: false for most characters, which
// polyphone_reading would then not need to be asked about. Asked for most characters of a text,
// so it is inline.
inline bool has_polyphone_rules(char32_t ch) {
  static const PolyphoneRules& rules = PolyphoneRules::built_in();  // looked up once, asked often
  return ch == U'了' || ch == U'得' || ch == U'地' || rules.covers(ch);
}

}  // namespace velquor
