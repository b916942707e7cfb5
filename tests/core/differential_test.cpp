// SPDX-License-Identifier: MIT
// The indexed lookups against the plain reference on random tables and inputs.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "lookup/lookup.h"
#include "tests/support/reference.h"

namespace velquor {
namespace {

// Characters the tables and inputs are drawn from: Chinese characters, the signs from "0" to "z"
// (letters, digits, ^ and _), punctuation on both sides of that range, a character outside the
// BMP and an astral ideograph, blanks, commas; the texts also hold signs that join clusters.
const std::u32string kHeads = U"你好中国长空，。 ,.!/{~\U0001F600\U00020000";
const std::u32string kValueSigns = U"abnihz019:@[^_`AZ";
// Signs that join the character before them into one user-perceived character: a combining
// accent, a zero-width joiner, an emoji presentation selector, a skin tone, regional indicators.
const std::u32string kJoiners = U"\u0301\u200D\uFE0F\U0001F3FD\U0001F1E8\U0001F1F3";

class Random {
 public:
  explicit Random(unsigned seed) : gen_(seed) {}
  std::size_t below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(gen_); }
  char32_t pick(const std::u32string& from) { return from[below(from.size())]; }

  // Mostly entries of a head and a short run, with stray signs of either kind between them.
  std::u32string table() {
    std::u32string t;
    const std::size_t entries = below(12);
    for (std::size_t e = 0; e < entries; ++e) {
      t.push_back(pick(kHeads));
      for (std::size_t k = below(5); k > 0; --k) t.push_back(pick(kValueSigns));
      if (below(6) == 0) t.push_back(pick(kHeads + kValueSigns));
    }
    return t;
  }

  std::u32string text(std::size_t max_length) {
    std::u32string s;
    for (std::size_t k = below(max_length + 1); k > 0; --k) {
      const std::size_t kind = below(6);
      s.push_back(pick(kind < 2 ? kValueSigns : kind == 2 ? kJoiners : kHeads));
    }
    return s;
  }

  std::u32string separator() {
    static const std::u32string kSigns = U" ,，1;0a";
    std::u32string s;
    for (std::size_t k = below(4); k > 0; --k) s.push_back(pick(kSigns));
    return s;
  }

  bool coin() { return below(2) == 0; }

 private:
  std::mt19937 gen_;
};

TEST(Differential, IndexedLookupsMatchTheReference) {
  Random r(20261212);
  for (int round = 0; round < 20000; ++round) {
    const Tables t = make_tables(r.table(), r.table());
    const std::u32string ft = r.text(8);
    const std::u32string py = r.text(4);
    const ConvertSettings convert{r.coin(), r.separator(), r.coin()};
    const CountSettings count{r.coin(), r.separator()};
    SCOPED_TRACE("round " + std::to_string(round));
    ASSERT_EQ(pyfingft(t, py), reference::pyfingft(t.pytab, py));
    ASSERT_EQ(ftfindpy(t, ft, convert), reference::ftfindpy(t.pytab, ft, convert));
    ASSERT_EQ(ftbh(t, ft, count), reference::ftbh(t.bhtab, ft, count));
  }
}

}  // namespace
}  // namespace velquor
