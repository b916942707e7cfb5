// SPDX-License-Identifier: MIT
// The user dictionary's reader over any bytes: raw, or text made from the signs its lines are
// written with. Whatever it is given, it accepts the whole file or refuses it with a message
// naming the file and line; and every word of a file it accepts has one pinyin syllable per
// character and is read by that reading when converted, per character and by words.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "dict/pinyin_syllables.h"
#include "dict/readin.h"
#include "dict/user_words.h"
#include "dict/utf8_text.h"
#include "lookup/ftfindpy_words.h"
#include "lookup/plain_writer.h"
#include "lookup/reading_styler.h"

namespace {

// The signs of a dictionary's lines: ideographs (one outside the BMP), blanks, comments, line ends,
// the letters, digits and marks of pinyin, and signs that do not belong.
const std::u32string kAlphabet =
    U"银行乐单田芳\U00020000 "
    U"\t\u3000#\n\r'aeiouvnghyxslm12345:\u00FC\u01CE\u00E1\u0301\u0308\u00EA60A，\uFEFF";

void fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
  std::abort();
}

std::string bytes_from(const unsigned char* data, std::size_t size) {
  if (size > 0 && data[0] % 2 == 0) return std::string(reinterpret_cast<const char*>(data + 1), size - 1);
  std::u32string text;
  for (std::size_t i = 1; i < size; ++i) text.push_back(kAlphabet[data[i] % kAlphabet.size()]);
  return velquor::text_to_utf8(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  using namespace velquor;
  const std::string bytes = bytes_from(data, size);
  UserWords words;
  try {
    words.add_text("fuzz", bytes);
  } catch (const DataFileError& e) {
    if (std::string(e.what()).rfind("fuzz:", 0) != 0) fail("a refusal that names no file", e.what());
    if (!words.empty()) fail("a refused file left words", e.what());
    return 0;
  }
  static const Tables no_tables = make_tables(U"", U"");
  static const WordTable no_words;
  ConvertSettings s;
  s.tones = true;
  for (std::uint32_t w = 0; w < words.size(); ++w) {
    const std::u32string& word = words.word(w);
    const std::string reading(words.reading(w));
    std::u32string expected;
    std::size_t syllables = 0, start = 0;
    for (std::size_t i = 0; i < reading.size(); ++i) {
      if (reading[i] < '0' || reading[i] > '9') continue;
      const std::string syllable = reading.substr(start, i + 1 - start);
      const std::u32string written(syllable.begin(), syllable.end());
      if (table_syllable(written) != syllable) fail("a reading that is no syllable", reading);
      expected += (syllables++ == 0 ? U"" : U" ") + written;
      start = i + 1;
    }
    if (syllables != word.size() || start != reading.size()) fail("syllables and characters differ", reading);
    std::u32string got;
    PlainWriter writer(s, [&](std::u32string_view part) { got += part; });
    ReadingStyler styler(s, writer);
    // Short pieces, so the cuts between them are tried; but long enough for the word: a stretch of
    // more than four pieces where words overlap at every character is cut anyway, to bound memory.
    WordsInPieces by_characters =
        WordsInPieces::by_characters(no_tables, &words, std::max<std::size_t>(2, word.size()));
    by_characters.add(word, styler);
    by_characters.finish(styler);
    if (got != expected) fail("per character, the word is not read by its entry", text_to_utf8(got));
    if (ftfindpy_words(no_tables, no_words, word, s, nullptr, &words) != expected)
      fail("by words, the word is not read by its entry", reading);
  }
  return 0;
}
