// SPDX-License-Identifier: MIT
// The command line's strict UTF-8 decoder and its encoder, at the boundaries of each sequence
// length: the first and last code point of a length, the overlong forms just below it, the
// surrogates, the values above U+10FFFF, sequences cut short, runs of ASCII read a word at a time,
// and where a rejection points.
#include "cli/utf8.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace velquor::cli {
namespace {

struct DecodeCase {
  const char* name;
  std::string bytes;
  std::u32string text;             // the decoded text, when valid
  std::optional<std::size_t> bad;  // else the offset of the first bad sequence
};

std::optional<std::size_t> valid() { return std::nullopt; }

const DecodeCase kDecodeCases[] = {
    {"empty", "", U"", valid()},

    // One byte.
    {"NUL", std::string(1, '\0'), std::u32string(1, U'\0'), valid()},
    {"last one-byte U+007F", "\x7F", U"\x7F", valid()},
    {"continuation byte 80 alone", "\x80", U"", 0},
    {"continuation byte BF alone", "\xBF", U"", 0},

    // Two bytes.
    {"first two-byte U+0080", "\xC2\x80", U"\u0080", valid()},
    {"last two-byte U+07FF", "\xDF\xBF", U"\u07FF", valid()},
    {"overlong two-byte NUL C0 80", "\xC0\x80", U"", 0},
    {"overlong two-byte U+007F C1 BF", "\xC1\xBF", U"", 0},
    {"two-byte lead at the end", "\xC2", U"", 0},
    {"two-byte lead before ASCII", "\xC2\x41", U"", 0},
    {"two-byte lead before another lead", "\xC2\xC2\x80", U"", 0},

    // Three bytes.
    {"first three-byte U+0800", "\xE0\xA0\x80", U"\u0800", valid()},
    {"overlong three-byte U+07FF", "\xE0\x9F\xBF", U"", 0},
    {"overlong three-byte NUL", "\xE0\x80\x80", U"", 0},
    {"last before the surrogates U+D7FF", "\xED\x9F\xBF", U"\uD7FF", valid()},
    {"first surrogate U+D800", "\xED\xA0\x80", U"", 0},
    {"last surrogate U+DFFF", "\xED\xBF\xBF", U"", 0},
    {"surrogate pair encoded one by one", "\xED\xA0\xBD\xED\xB8\x80", U"", 0},
    {"first after the surrogates U+E000", "\xEE\x80\x80", U"\uE000", valid()},
    {"byte-order mark U+FEFF", "\xEF\xBB\xBF", U"\uFEFF", valid()},
    {"last three-byte U+FFFF", "\xEF\xBF\xBF", U"\uFFFF", valid()},
    {"three-byte cut after two bytes", "\xE4\xBD", U"", 0},
    {"three-byte with ASCII as third byte", "\xE4\xBD\x41", U"", 0},

    // Four bytes.
    {"first four-byte U+10000", "\xF0\x90\x80\x80", U"\U00010000", valid()},
    {"overlong four-byte U+FFFF", "\xF0\x8F\xBF\xBF", U"", 0},
    {"overlong four-byte NUL", "\xF0\x80\x80\x80", U"", 0},
    {"last code point U+10FFFF", "\xF4\x8F\xBF\xBF", U"\U0010FFFF", valid()},
    {"first value above U+10FFFF", "\xF4\x90\x80\x80", U"", 0},
    {"lead F5, above U+13FFFF", "\xF5\x80\x80\x80", U"", 0},
    {"four-byte cut after three bytes", "\xF0\x9F\x98", U"", 0},
    {"four-byte cut after one byte", "\xF0", U"", 0},

    // Forms UTF-8 gave up: five and six bytes, and the bytes that never occur.
    {"five-byte form", "\xF8\x88\x80\x80\x80", U"", 0},
    {"six-byte form", "\xFC\x84\x80\x80\x80\x80", U"", 0},
    {"byte FE", "\xFE", U"", 0},
    {"byte FF", "\xFF", U"", 0},

    // Where a rejection points: the first bad sequence, after whatever was valid.
    {"every length in a row", "a\xC3\xA9\xE4\xBD\xA0\xF0\x9F\x98\x80", U"aé你😀", valid()},
    {"overlong after ASCII", "ab\xE0\x80\xAF", U"", 2},
    {"bad byte after a character", "你\xFF", U"", 3},
    {"sequence cut at the end", "a\xF0\x9F\x98", U"", 1},
    {"first of two bad sequences", "a\x80\xFF", U"", 1},
    {"cut sequence before a valid one", "\xE4\xBD你", U"", 0},

    // ASCII is read eight bytes at a time: runs around eight, and faults just after such a run.
    {"seven ASCII then a character", "abcdefg你", U"abcdefg你", valid()},
    {"eight ASCII then a character", "abcdefgh你", U"abcdefgh你", valid()},
    {"nine ASCII then a character", "abcdefghi你", U"abcdefghi你", valid()},
    {"seventeen ASCII", "abcdefghijklmnopq", U"abcdefghijklmnopq", valid()},
    {"bad byte after eight ASCII", "abcdefgh\xFF", U"", 8},
    {"surrogate after eight ASCII", "abcdefgh\xED\xA0\x80", U"", 8},
    {"overlong three-byte after nine ASCII", "abcdefghi\xE0\x80\xAF", U"", 9},
    {"three-byte cut after eight ASCII", "abcdefgh\xE4\xBD", U"", 8},
    {"bad byte inside eight bytes that hold ASCII",
     "abc\xFF"
     "defgh",
     U"", 3},

    // Three-byte characters are read a run at a time: runs ended by other characters, and faults
    // inside a run, after it, and where the run meets the end of the text.
    {"a run broken by ASCII and by other lengths", "中文a字\xC3\xA9词😀句", U"中文a字é词😀句", valid()},
    {"surrogate inside a run", "中文\xED\xA0\x80字", U"", 6},
    {"overlong inside a run", "中\xE0\x9F\xBF文", U"", 3},
    {"ASCII as the third byte inside a run", "中文\xE5\xAD\x41", U"", 6},
    {"three-byte cut at the end of a run", "中文\xE5\xAD", U"", 6},
    {"four-byte lead cut after a run", "中文\xF0\x9F", U"", 6},
    {"bad byte after a run", "中文\xFF", U"", 6},
    {"E0 A0, the first lead and byte past the overlong ones", "中\xE0\xA0\x80文", U"中\u0800文", valid()},
    {"ED 9F, the last lead and byte before the surrogates", "中\xED\x9F\xBF文", U"中\uD7FF文", valid()},
    {"a continuation byte as lead inside a run", "中\x80\xB8\xAD文", U"", 3},
    {"a four-byte lead inside a run", "中\xF0\x9F\x98\x80文", U"中😀文", valid()},
};

TEST(DecodeUtf8, BoundaryCases) {
  for (const DecodeCase& c : kDecodeCases) {
    SCOPED_TRACE(c.name);
    std::u32string out = U"left over";
    const std::optional<std::size_t> bad = decode_utf8(c.bytes, out);
    EXPECT_EQ(bad, c.bad);
    if (!c.bad) {
      EXPECT_EQ(out, c.text);
    }
  }
}

struct EncodeCase {
  const char* name;
  std::u32string text;
  std::string bytes;
};

const EncodeCase kEncodeCases[] = {
    {"NUL", std::u32string(1, U'\0'), std::string(1, '\0')},
    {"last one-byte U+007F", U"\x7F", "\x7F"},
    {"first two-byte U+0080", U"\u0080", "\xC2\x80"},
    {"last two-byte U+07FF", U"\u07FF", "\xDF\xBF"},
    {"first three-byte U+0800", U"\u0800", "\xE0\xA0\x80"},
    {"last three-byte U+FFFF", U"\uFFFF", "\xEF\xBF\xBF"},
    {"first four-byte U+10000", U"\U00010000", "\xF0\x90\x80\x80"},
    {"last code point U+10FFFF", U"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
    {"first surrogate becomes U+FFFD", std::u32string(1, char32_t{0xD800}), "\xEF\xBF\xBD"},
    {"last surrogate becomes U+FFFD", std::u32string(1, char32_t{0xDFFF}), "\xEF\xBF\xBD"},
    {"above U+10FFFF becomes U+FFFD", std::u32string(1, char32_t{0x110000}), "\xEF\xBF\xBD"},
    {"largest value becomes U+FFFD", std::u32string(1, char32_t{0xFFFFFFFF}), "\xEF\xBF\xBD"},
};

TEST(AppendUtf8, BoundaryCases) {
  for (const EncodeCase& c : kEncodeCases) {
    SCOPED_TRACE(c.name);
    std::string out = "x";
    append_utf8(c.text, out);
    EXPECT_EQ(out, "x" + c.bytes);  // appended, never replacing
  }
}

// A long text is written a block of code points at a time: characters of each length, and a
// surrogate, across the block's end land whole, after what the answer already held.
TEST(AppendUtf8, AcrossTheWritingBlocks) {
  for (std::size_t ascii = 500; ascii < 520; ++ascii) {
    SCOPED_TRACE(ascii);
    std::u32string text(ascii, U'a');
    text += U"中\U00010000é";
    text += char32_t{0xD800};
    text += U"bc";
    std::string out = "x";
    append_utf8(text, out);
    EXPECT_EQ(out, "x" + std::string(ascii, 'a') + "\xE4\xB8\xAD\xF0\x90\x80\x80\xC3\xA9\xEF\xBF\xBD" + "bc");
  }
}

TEST(Utf8, EveryScalarValueMakesTheRoundTrip) {
  std::u32string all;
  for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
    if (cp < 0xD800 || cp > 0xDFFF) all.push_back(cp);
  }
  std::string bytes;
  append_utf8(all, bytes);
  std::u32string back;
  EXPECT_EQ(decode_utf8(bytes, back), std::nullopt);
  EXPECT_TRUE(back == all);
}

}  // namespace
}  // namespace velquor::cli
