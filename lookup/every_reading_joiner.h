// SPDX-License-Identifier: MIT
// The plain answer of the per-character conversion with every reading of each character (velquor-cli
// pinyin --all without --words), joined as it is read, as ftfindpy joins the plain answer: byte for
// byte what the pieces give through the styling stage with every reading and the plain writer, but
// without making pieces. Per character, the reading is always its first entry's, so what the
// answer shows for it (xing/hang/heng) is made once and kept.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dict/tables.h"
#include "every_reading_lists.h"
#include "lookup.h"

namespace velquor {

class EveryReadingJoiner {
 public:
  // t, s and every must outlive the joiner.
  EveryReadingJoiner(const Tables& t, const ConvertSettings& s, ReadingSource& every)
      : t_(t), s_(s), lists_(s, every) {}
  // The answer to ft, the next part of a text cut between user-perceived characters; state says
  // where the text stands, as for ftfindpy.
  std::u32string answer(std::u32string_view ft, JoinState& state);

 private:
  // What the answer shows for ch, read as raw (in table form): every reading, joined.
  std::u32string_view shown(char32_t ch, std::u32string_view raw);

  const Tables& t_;
  const ConvertSettings& s_;
  EveryReadingLists lists_;
  std::u32string styled_, joined_;
  std::vector<std::u32string> shown_;  // what is shown for each character met, in order met
  std::unordered_map<char32_t, std::size_t> beyond_bmp_;  // its place in shown_, for those past the BMP
  std::vector<std::uint32_t> bmp_;  // for those of the BMP by code point: its place in shown_ plus 1
};

}  // namespace velquor
