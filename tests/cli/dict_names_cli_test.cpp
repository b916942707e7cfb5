// SPDX-License-Identifier: MIT
// velquor-cli pinyin --dict and --names, run as a program over the shipped tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_cli.h"
#include "tests/support/gbk_file.h"

namespace velquor {
namespace {

using testing::run_cli;

struct Case {
  const char* name;
  std::vector<std::string> args;  // "MINE" and "LATER" stand for the two dictionary files
  std::string input;
  std::string out;
};

TEST(CliDictNames, Cases) {
  const testing::TempFile mine("# my words\n银行 yin2 xing2\n乐 yue4\n单田芳 dān tián fāng\n", "mine.txt");
  const testing::TempFile later("银行 yín háng\n", "later.txt");
  const Case cases[] = {
      {"a user word wins over the table's",
       {"pinyin", "--words", "--tones", "--dict", "MINE", "银行"},
       "",
       "yin2 xing2\n"},
      {"a one-character entry, where the character stands alone",
       {"pinyin", "--words", "--dict=MINE", "乐", "快乐", "音乐"},
       "",
       "yue\nkuai le\nyin yue\n"},
      {"a later file wins",
       {"pinyin", "--words", "--dict", "MINE", "--dict", "LATER", "银行"},
       "",
       "yin hang\n"},
      {"in the other order, the other file",
       {"pinyin", "--words", "--dict", "LATER", "--dict", "MINE", "银行"},
       "",
       "yin xing\n"},
      {"without --words, by characters with the user's words",
       {"pinyin", "--dict", "MINE", "银行", "乐", "长"},
       "",
       "yin xing\nyue\nzhang\n"},  // 长 by its first reading, not the words rule
      {"names from standard input",
       {"pinyin", "--names", "--marks"},
       "单田芳\n曾小贤\n欧阳修\n",
       "shàn tián fāng\nzēng xiǎo xián\nōu yáng xiū\n"},
      {"the same words are no names without --names",
       {"pinyin", "--words", "--marks", "解放", "单位", "曾经"},
       "",
       "jiě fàng\ndān wèi\ncéng jīng\n"},
      {"a user word over a name's surname",
       {"pinyin", "--names", "--marks", "--dict", "MINE"},
       "单田芳\n单小明\n",
       "dān tián fāng\nshàn xiǎo míng\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    for (std::string& a : args) {
      if (a == "MINE" || a == "--dict=MINE") a = (a == "MINE" ? "" : "--dict=") + mine.path();
      if (a == "LATER") a = later.path();
    }
    const testing::CliResult r = run_cli(args, c.input);
    EXPECT_EQ(r.out, c.out) << c.name;
    EXPECT_EQ(r.err, "") << c.name;
    EXPECT_EQ(r.status, 0) << c.name;
  }
}

// A bad dictionary stops the run before anything is answered, with one line naming the file and
// line, and status 2.
TEST(CliDictNames, BadDictionaries) {
  const testing::TempFile bad("银行 yin2 hang2\n行 hang2 xing2\n", "bad.txt");
  const testing::TempFile good("银行 yin2 hang2\n", "good.txt");
  const std::string missing = (bad.dir() / "absent.txt").string();
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"pinyin", "--dict", bad.path(), "你"},
       "velquor-cli: " + bad.path() + ":2: '行' has 1 character but 2 syllables\n"},
      {{"pinyin", "--words", "--dict", good.path(), "--dict", bad.path(), "你"},
       "velquor-cli: " + bad.path() + ":2: '行' has 1 character but 2 syllables\n"},
      {{"pinyin", "--dict", missing, "你"},
       "velquor-cli: " + missing + " cannot be opened: No such file or directory\n"},
      {{"pinyin", "--dict", "", "你"}, "velquor-cli: --dict needs a file name; see velquor-cli --help\n"},
      {{"strokes", "--dict", good.path(), "你"},
       "velquor-cli: unknown option '--dict' for strokes; see velquor-cli --help\n"},
  };
  for (const auto& c : cases) {
    const testing::CliResult r = run_cli(c.args);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.status, 2);
  }
}

// A line far longer than the pieces it is read in, a user word longer than any of the table's
// lying across many of the cuts: every occurrence keeps the user's reading.
TEST(CliDictNames, LongLineWithUserWordsAcrossCuts) {
  const testing::TempFile dict("好银行音乐你们 hao1 yin2 xing2 yin1 le4 ni2 men5\n", "long.txt");
  std::string line, expected;
  for (int i = 0; i < 3000; ++i) {
    line += i % 2 ? "好银行音乐你们，" : "好银行音乐你们。";
    expected += std::string(i == 0 ? "" : " ") + "hao1 yin2 xing2 yin1 le4 ni2 men5 " + (i % 2 ? "，" : "。");
  }
  for (const char* rule : {"--words", "--tones"}) {
    const testing::CliResult r = run_cli({"pinyin", "--tones", rule, "--dict", dict.path()}, line + "\n");
    EXPECT_EQ(r.out, expected + "\n") << rule;
    EXPECT_EQ(r.status, 0);
  }
}

}  // namespace
}  // namespace velquor
