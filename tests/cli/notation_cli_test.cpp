// SPDX-License-Identifier: MIT
// velquor-cli pinyin --style and --umlaut, run as a program over the shipped data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_cli.h"

namespace velquor {
namespace {

using testing::CliResult;
using testing::run_cli;

// There is no status or error field: every case here is expected to exit 0 with an empty standard
// error.
struct NotationCase {
  const char* name;
  std::vector<std::string> args;
  std::string input;
  std::string out;
};

// From these cases: --style initials leaves an empty place for a syllable without an initial, so
// "一个" gives " g". Finals are written in full ("iou", "ve"), and when they are run together no
// apostrophe is added. --marks overrides the tones style, and zhuyin keeps its own tone marks
// whatever the tone options say. When --style is given twice, the last one wins. With --umlaut v,
// a tone mark on v is a combining character after it, while a mark on e stays precomposed.
TEST(CliNotation, Styles) {
  const NotationCase cases[] = {
      {"zhuyin", {"pinyin", "--style", "zhuyin", "你好吗"}, "", "ㄋㄧˇ ㄏㄠˇ ˙ㄇㄚ\n"},
      {"zhuyin after =", {"pinyin", "--style=zhuyin", "中国"}, "", "ㄓㄨㄥ ㄍㄨㄛˊ\n"},
      {"zhuyin by words", {"pinyin", "--words", "--style", "zhuyin", "银行"}, "", "ㄧㄣˊ ㄏㄤˊ\n"},
      {"zhuyin of standard input", {"pinyin", "--style", "zhuyin"}, "是\n绿\n", "ㄕˋ\nㄌㄩˋ\n"},
      {"initials", {"pinyin", "--style", "initials", "中国"}, "", "zh g\n"},
      {"initials: yi has none, its place stays", {"pinyin", "--style", "initials", "一个"}, "", " g\n"},
      {"first letters run together", {"pinyin", "--style", "first", "--no-sep", "北京"}, "", "bj\n"},
      {"first letters of zh ch sh", {"pinyin", "--style", "first", "张吃山"}, "", "z c s\n"},
      {"finals", {"pinyin", "--style", "finals", "学校有"}, "", "ve iao iou\n"},
      {"finals run together take no apostrophe",
       {"pinyin", "--style", "finals", "--no-sep", "西安"},
       "",
       "ian\n"},
      {"finals with --tones", {"pinyin", "--tones", "--style", "finals", "学校"}, "", "ve2 iao4\n"},
      {"finals with --marks", {"pinyin", "--style", "finals", "--marks", "学校"}, "", "üé iào\n"},
      {"plain", {"pinyin", "--style", "plain", "你好"}, "", "ni hao\n"},
      {"tones, as --tones", {"pinyin", "--style", "tones", "你好"}, "", "ni3 hao3\n"},
      {"marks, as --marks", {"pinyin", "--style", "marks", "你好"}, "", "nǐ hǎo\n"},
      {"marks win over tones", {"pinyin", "--style", "tones", "--marks", "你好"}, "", "nǐ hǎo\n"},
      {"zhuyin keeps its marks whatever the tone options",
       {"pinyin", "--marks", "--style", "zhuyin", "你好"},
       "",
       "ㄋㄧˇ ㄏㄠˇ\n"},
      {"the last style chooses", {"pinyin", "--style", "zhuyin", "--style", "first", "你好"}, "", "n h\n"},
      {"ü as ü", {"pinyin", "--umlaut", "ü", "绿女"}, "", "lü nü\n"},
      {"ü as ü with digits", {"pinyin", "--tones", "--umlaut=ü", "绿"}, "", "lü4\n"},
      {"v with marks", {"pinyin", "--marks", "--umlaut", "v", "绿略"}, "", "lv\u0300 lvè\n"},
      {"ü as v in finals with marks",
       {"pinyin", "--style", "finals", "--marks", "--umlaut", "v", "女"},
       "",
       "v\u030C\n"},
      {"zhuyin with the spoken tones of 一 and 不",
       {"pinyin", "--words", "--sandhi", "--style", "zhuyin", "一个看了一看不是"},
       "",
       "ㄧˊ ㄍㄜˋ ㄎㄢˋ ˙ㄌㄜ ˙ㄧ ㄎㄢˋ ㄅㄨˊ ㄕˋ\n"},
      {"text that is no Chinese copied", {"pinyin", "--style", "zhuyin", "你，A"}, "", "ㄋㄧˇ ， A\n"},
  };
  // Every case must succeed with exactly the expected output.
  for (const NotationCase& c : cases) {
    SCOPED_TRACE(c.name);
    const CliResult r = run_cli(c.args, c.input);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
  }
}

// Each bad value or misplaced option exits 2 with one line on standard error and nothing on
// standard output. --style is an option of pinyin only.
TEST(CliNotation, UsageErrors) {
  // The cases have no names, so the expected message also serves as the trace label.
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"pinyin", "--style", "bopomofo", "你"},
       "velquor-cli: unknown style 'bopomofo' (plain, tones, marks, initials, finals, first or zhuyin); see "
       "velquor-cli --help\n"},
      {{"pinyin", "--style"}, "velquor-cli: --style needs a value; see velquor-cli --help\n"},
      {{"pinyin", "--umlaut", "u", "你"},
       "velquor-cli: --umlaut takes v or ü, not 'u'; see velquor-cli --help\n"},
      {{"strokes", "--style", "zhuyin", "你"},
       "velquor-cli: unknown option '--style' for strokes; see velquor-cli --help\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const CliResult r = run_cli(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, c.message);
    EXPECT_EQ(r.out, "");
  }
}

}  // namespace
}  // namespace velquor
