// SPDX-License-Identifier: MIT
// Zhuyin read from any text, and any reading written in every notation: no crash, and what is
// read as zhuyin is written again as the same zhuyin syllable, which reads back the same.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "lookup/notation.h"
#include "lookup/zhuyin.h"

namespace {

// Every byte picks a sign: the zhuyin letters and tone marks, blanks, the letters and digits of
// readings as the tables write them, ü and ê, and a few signs that belong to neither.
const std::u32string kAlphabet =
    U"ㄅㄆㄇㄈㄉㄊㄋㄌㄍㄎㄏㄐㄑㄒㄓㄔㄕㄖㄗㄘㄙㄚㄛㄜㄝㄞㄟㄠㄡㄢㄣㄤㄥㄦㄧㄨㄩㄫˊˇˋˉ˙ 　"
    U"abcdefghijklmnopqrstuvwxyz012345679üêǜ你,\u0301";

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  std::u32string text;
  for (std::size_t i = 0; i < size; ++i) text.push_back(kAlphabet[data[i] % kAlphabet.size()]);

  if (const auto syllables = velquor::read_zhuyin(text)) {
    if (syllables->empty()) fail("zhuyin read as no syllable");
    for (const velquor::ZhuyinSyllable& s : *syllables) {
      if (s.tone < 0 || s.tone > 5) fail("a tone out of range");
      std::u32string reading = s.letters;
      if (s.tone >= 2) reading += static_cast<char32_t>(U'0' + static_cast<unsigned>(s.tone));
      const std::u32string written = velquor::zhuyin_of(reading);
      if (written.empty()) fail("a syllable read from zhuyin cannot be written in zhuyin");
      const auto again = velquor::read_zhuyin(written);
      const int tone = s.tone == 1 ? 0 : s.tone;  // the first tone is written unmarked
      if (!again || again->size() != 1 || again->front().letters != s.letters || again->front().tone != tone)
        fail("zhuyin written from a syllable reads back otherwise");
    }
  }

  // The text as a reading, in every notation with every tone and ü setting.
  std::u32string out;
  for (const auto notation :
       {velquor::Notation::Letters, velquor::Notation::Initials, velquor::Notation::Finals,
        velquor::Notation::First, velquor::Notation::Zhuyin}) {
    for (const auto umlaut : {velquor::Umlaut::Usual, velquor::Umlaut::V, velquor::Umlaut::U}) {
      for (unsigned tones = 0; tones < 4; ++tones) {
        velquor::ConvertSettings s;
        s.notation = notation;
        s.umlaut = umlaut;
        s.tones = (tones & 1) != 0;
        s.marks = (tones & 2) != 0;
        velquor::write_reading(text, s, out);
      }
    }
  }
  return 0;
}
