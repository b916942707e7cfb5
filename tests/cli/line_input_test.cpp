// SPDX-License-Identifier: MIT
// Standard input read a block at a time, down to one byte: lines come out whole whatever the
// blocks cut (a 4-byte character, a CR LF, a byte-order mark, a GB18030 sequence), and a line of
// any length is answered in pieces with the answer of the whole line.
#include "cli/line_input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "cli/line_answer.h"
#include "dict/number.h"
#include "dict/readin.h"
#include "dict/words_writer.h"
#include "lookup/ftfindpy_words.h"
#include "lookup/polyphone_model.h"
#include "tests/support/gbk_file.h"
#include "tests/support/model_file.h"

namespace velquor::cli {
namespace {

// Reads bytes out of a string, at most block of them per read.
LineInput::Read reader(const std::string& bytes, std::size_t block) {
  return [&bytes, block, at = std::size_t{0}](char* buffer, std::size_t size) mutable {
    const std::size_t n = std::min({block, size, bytes.size() - at});
    std::copy_n(bytes.data() + at, n, buffer);
    at += n;
    return n;
  };
}

// Every line of the input, put together from its pieces.
std::vector<std::u32string> lines_of(const std::string& bytes, const std::string& encoding,
                                     std::size_t block) {
  LineInput in(reader(bytes, block), encoding, block);
  std::vector<std::u32string> lines(1);
  std::u32string text;
  for (LineInput::Got got; (got = in.next(text)) != LineInput::Got::InputEnd;) {
    lines.back() += text;
    if (got == LineInput::Got::LineEnd) lines.emplace_back();
  }
  EXPECT_EQ(lines.back(), U"") << "a piece of a line came without its line end";
  lines.pop_back();
  return lines;
}

constexpr std::size_t kBlocks[] = {1, 2, 3, 5, 1 << 16};

struct LinesCase {
  const char* name;
  std::string bytes;
  std::string encoding;
  std::vector<std::u32string> lines;
};

TEST(LineInput, LinesWhateverTheBlocks) {
  const LinesCase cases[] = {
      {"lines with LF", "你\n好\n", "", {U"你", U"好"}},
      {"last line without a line end", "你\n好", "", {U"你", U"好"}},
      {"empty lines kept", "\n\n你\n", "", {U"", U"", U"你"}},
      {"no input", "", "", {}},
      {"CR LF ends a line", "你\r\n好\r\n", "", {U"你", U"好"}},
      {"a CR alone is a character", "a\rb\n\r", "", {U"a\rb", U""}},
      {"4-byte characters", "\xF0\x9F\x98\x80\xF0\xA0\x80\x80\n", "", {U"\U0001F600\U00020000"}},
      {"byte-order mark at the start skipped", "\xEF\xBB\xBF你\n\xEF\xBB\xBF好", "", {U"你", U"\uFEFF好"}},
      {"GBK", "\xC4\xE3\xBA\xC3\n\xCE\xF7\xB0\xB2", "GBK", {U"你好", U"西安"}},
      {"GB18030 with a 4-byte sequence", "\x94\x39\xFC\x36\xC4\xE3\r\n", "GB18030", {U"\U0001F600你"}},
      {"Big5", "\xA7\x41\xA6\x6E\n\xBB\xC8\xA6\xE6\n", "BIG5", {U"你好", U"銀行"}},
      {"an encoding named in lower case", "\xC4\xE3\n", "gb18030", {U"你"}},
  };
  for (const LinesCase& c : cases) {
    for (const std::size_t block : kBlocks) {
      SCOPED_TRACE(std::string(c.name) + ", blocks of " + std::to_string(block));
      EXPECT_EQ(lines_of(c.bytes, c.encoding, block), c.lines);
    }
  }
}

struct ErrorCase {
  const char* name;
  std::string bytes;
  std::string encoding;
  std::string message;
};

TEST(LineInput, TextThatIsNotInTheEncoding) {
  const std::string hint = kEncodingHint;
  const ErrorCase cases[] = {
      {"GBK read as UTF-8", "\xC4\xE3\n", "", "standard input line 1 is not valid UTF-8 (byte 1)" + hint},
      {"a bad byte on line 2", "ok\n\xE4\xBD\xA0\xFF\n", "",
       "standard input line 2 is not valid UTF-8 (byte 4)" + hint},
      {"a 4-byte character cut off at the end", "ab\xF0\x9F\x98", "",
       "standard input line 1 is not valid UTF-8 (byte 3)" + hint},
      {"a bad byte after the byte-order mark counts it", "\xEF\xBB\xBF\xFF", "",
       "standard input line 1 is not valid UTF-8 (byte 4)" + hint},
      {"a byte GBK has no character for", "\xC4\xE3\n\n\xC4\xE3\xFF\x30\n", "GBK",
       "standard input line 3 is not valid GBK (byte 7 of the input)"},
      {"GB18030 cut off inside a character", "\xC4\xE3\x94\x39", "GB18030",
       "standard input line 1 is not valid GB18030 (byte 3 of the input)"},
  };
  for (const ErrorCase& c : cases) {
    for (const std::size_t block : kBlocks) {
      SCOPED_TRACE(std::string(c.name) + ", blocks of " + std::to_string(block));
      try {
        lines_of(c.bytes, c.encoding, block);
        ADD_FAILURE() << "no error";
      } catch (const InputError& e) {
        EXPECT_EQ(e.what(), c.message);
      }
    }
  }
}

TEST(LineInput, UnknownEncoding) {
  EXPECT_THROW(ToUtf8("NO-SUCH-ENCODING"), std::invalid_argument);
  EXPECT_THROW(LineInput(reader("", 1), "NO-SUCH-ENCODING"), std::invalid_argument);
}

// The answer of one long line, read in blocks of a few bytes and answered in pieces of a few
// code points, against the lookup over the whole line.
TEST(LineAnswer, ALongLineInPiecesGetsTheWholeLinesAnswer) {
  const Tables tables =
      make_tables(U"你ni3好hao3西xi1安an1银yin2行xing2欧ou1乙yi3", U"你7好6西6安6银11行6乙1");
  const WordTable words = parse_words("fixture", write_words_table({{U"银行", "yin2hang2", 5000},
                                                                    {U"西安", "xi1an1", 4000},
                                                                    {U"行", "xing2", 6000},
                                                                    {U"银行业务", "yin2hang2ye4wu4", 9000}},
                                                                   10000));
  // Rules that read two characters away, across the cuts: 好 two after 安, 乙 two before 行
  // (readings made up, to be seen without tones).
  const PolyphoneModel model = parse_polyphone_model(
      "fixture", testing::make_model_file("乙\tc+2\t行\tzhe2\t2\t0\n好\tc-2\t安\txiu1\t2\t0\n"));
  // A word, 4-byte characters, a combining mark and syllables that take an apostrophe, over and
  // over, so that blocks and pieces cut each of them somewhere.
  std::u32string line;
  for (int i = 0; i < 40; ++i) line += U"银行西安\U0001F600好\u0301欧\U00020000，乙";
  std::string bytes;
  for (const char32_t ch : line) {
    // UTF-8 by hand, so the test does not lean on the encoder under test.
    const auto cp = static_cast<std::uint32_t>(ch);
    if (cp < 0x80) {
      bytes += static_cast<char>(cp);
    } else if (cp < 0x800) {
      bytes += static_cast<char>(0xC0 | cp >> 6);
      bytes += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      bytes += static_cast<char>(0xE0 | cp >> 12);
      bytes += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
      bytes += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      bytes += static_cast<char>(0xF0 | cp >> 18);
      bytes += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
      bytes += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
      bytes += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  bytes += "\n";

  struct Rule {
    const char* name;
    Options options;
    std::u32string whole;
  };
  auto options = [](Command command, auto set) {
    Options o;
    o.command = command;
    set(o);
    return o;
  };
  const Options pinyin = options(Command::Pinyin, [](Options&) {});
  const Options joined = options(Command::Pinyin, [](Options& o) { o.convert.separate = false; });
  const Options by_words = options(Command::Pinyin, [](Options& o) { o.words = true; });
  const Options words_joined = options(Command::Pinyin, [](Options& o) {
    o.words = true;
    o.convert.separate = false;
    o.convert.marks = true;
  });
  const Options each = options(Command::Strokes, [](Options& o) { o.count.total = false; });
  const Options total = options(Command::Strokes, [](Options&) {});
  const Options alone = options(Command::Strokes, [](Options& o) { o.total_alone = true; });
  const Rule rules[] = {
      {"pinyin", pinyin, ftfindpy(tables, line, pinyin.convert)},
      {"pinyin run together", joined, ftfindpy(tables, line, joined.convert)},
      {"pinyin by words", by_words, ftfindpy_words(tables, words, line, by_words.convert, &model)},
      {"pinyin by words, run together, marks", words_joined,
       ftfindpy_words(tables, words, line, words_joined.convert, &model)},
      {"strokes of each character", each, ftbh(tables, line, each.count)},
      {"stroke total", total, ftbh(tables, line, total.count)},
      {"stroke total alone", alone, number_text(stroke_total(tables, line))},
  };
  // The rules fire in the line, so the comparisons below show them kept across the cuts.
  EXPECT_NE(rules[2].whole, ftfindpy_words(tables, words, line, by_words.convert));
  EXPECT_NE(rules[2].whole.find(U"xiu"), std::u32string::npos);
  EXPECT_NE(rules[2].whole.find(U"zhe"), std::u32string::npos);
  for (const Rule& rule : rules) {
    for (const std::size_t block : {1u, 3u, 64u}) {
      for (const std::size_t piece : {1u, 7u, 100u}) {
        SCOPED_TRACE(std::string(rule.name) + ", blocks of " + std::to_string(block) + ", pieces of " +
                     std::to_string(piece));
        LineInput in(reader(bytes, block), "", block);
        LineAnswer answer(tables, words, rule.options, &model, piece);
        std::u32string out;
        const LineAnswer::Write write = [&out](std::u32string_view text) { out += text; };
        std::u32string text;
        for (LineInput::Got got; (got = in.next(text)) != LineInput::Got::InputEnd;) {
          answer.add(text, write);
          if (got == LineInput::Got::LineEnd) answer.finish(write);
        }
        EXPECT_EQ(out, rule.whole);
      }
    }
  }
}

// Lines whose answers wait to be written together come out in their order, each the answer of its
// line alone, around a line long enough to be answered in pieces as it comes, an empty line, and
// texts ended by finish instead of finish_line, whose answers come at once and without a line end.
TEST(LineAnswer, LinesAnsweredTogetherKeepTheirOrder) {
  const Tables tables = make_tables(U"你ni3好hao3西xi1安an1银yin2行xing2", U"");
  const WordTable words = parse_words(
      "fixture", write_words_table({{U"银行", "yin2hang2", 5000}, {U"西安", "xi1an1", 4000}}, 10000));
  std::u32string long_line;
  for (int i = 0; i < 30; ++i) long_line += U"银行西安";
  const std::u32string lines[] = {U"银行", U"西安好", long_line, U"", U"你好银", U"行", long_line, U"安"};
  Options o;
  o.command = Command::Pinyin;
  o.words = true;
  for (const bool joined : {false, true}) {
    o.convert.separate = !joined;
    for (const std::size_t piece : {7u, 1000u}) {
      SCOPED_TRACE(std::string(joined ? "run together" : "separated") + ", pieces of " +
                   std::to_string(piece));
      LineAnswer answer(tables, words, o, nullptr, piece);
      std::u32string out, expected;
      const LineAnswer::Write write = [&out](std::u32string_view text) { out += text; };
      for (std::size_t k = 0; k < std::size(lines); ++k) {
        const std::u32string whole = ftfindpy_words(tables, words, lines[k], o.convert);
        // The long line comes in parts, as standard input gives a line longer than a block.
        for (std::size_t at = 0; at < lines[k].size(); at += 50) {
          answer.add(std::u32string_view(lines[k]).substr(at, 50), write);
        }
        if (k == 4) {
          answer.finish(write);  // a text that is no line: all of it at once, the lines before first
          EXPECT_EQ(out, expected + whole);
          expected += whole;
        } else {
          answer.finish_line(write);
          expected += whole + U"\n";
        }
      }
      answer.end_output(write);
      EXPECT_EQ(out, expected);
    }
  }
}

}  // namespace
}  // namespace velquor::cli
