// SPDX-License-Identifier: MIT
#include "polyphones.h"

#include "dict/chartests.h"

namespace velquor {

namespace {

// The neighbouring characters, or 0 at either end of the text.
char32_t last_of(std::u32string_view text) { return text.empty() ? 0 : text.back(); }
char32_t first_of(std::u32string_view text) { return text.empty() ? 0 : text.front(); }

bool among(char32_t ch, std::u32string_view set) { return set.find(ch) != std::u32string_view::npos; }

}  // namespace

std::u32string_view polyphone_reading(std::u32string_view text_before, std::u32string_view piece_before,
                                      char32_t ch, std::u32string_view piece_after,
                                      std::u32string_view text_after) {
  const char32_t before = last_of(text_before), after = first_of(text_after);
  // The three structural particles stay code: their rules look at more than one neighbour at once
  // (了 after 不 and before the end) and at the split itself (地 after a word of two characters),
  // which the one-condition lines of data/polyphones.txt cannot say.
  switch (ch) {
    case U'了':
      // After 不 or 得 at the end of a phrase, 了 is the complement "able to finish" (走不了,
      // 受得了); anywhere else alone, the particle.
      if ((before == U'不' || before == U'得') && (!is_ideograph(after) || after == U'了')) return U"liao3";
      return U"le5";
    case U'得':
      // At the start of a phrase 得 is the verb "to obtain" (得奖); after a verb, the particle.
      return is_ideograph(before) ? U"de5" : U"de2";
    case U'地':
      // After an adverbial and before what it modifies (慢慢地走, 认真地做, 突然地, 有意识地,
      // 同样地), the particle; elsewhere "ground, place".
      if (!is_ideograph(first_of(piece_after)) || !is_ideograph(before)) return U"di4";
      return piece_before.size() >= 2 || among(before, U"然样樣般性力意") ? U"de5" : U"di4";
    default:
      return PolyphoneRules::built_in().reading(before, ch, after);
  }
}

}  // namespace velquor
