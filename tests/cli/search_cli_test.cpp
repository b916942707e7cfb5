// SPDX-License-Identifier: MIT
// velquor-cli search run as a program: one syllable gives characters as it always has, several
// syllables in one query give words, zhuyin is read as pinyin.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "run_cli.h"
#include "tests/support/gbk_file.h"

#ifndef VELQUOR_CLI
#error "VELQUOR_CLI must name the built velquor-cli"
#endif

namespace velquor {
namespace {

using testing::CliResult;
using testing::run_cli;

struct SearchCase {
  const char* name;
  std::vector<std::string> args;
  std::string input;
  std::string out;
  int status;
};

// Over the shipped data.dat and definitions.dat, beside the executable.
const SearchCase kCases[] = {
    {"one syllable: characters, run together", {"search", "ni3"}, "", "你拟旎\n", 0},
    {"two arguments are two queries", {"search", "ni3", "hao3"}, "", "你拟旎\n好郝\n", 0},
    {"syllables run together: words", {"search", "nihao"}, "", "你好\n", 0},
    {"syllables with tones and a blank, one argument", {"search", "ni3 hao3"}, "", "你好\n", 0},
    {"words most used first, a blank between", {"search", "bei jing"}, "", "北京 背景\n", 0},
    {"a polyphone's other reading", {"search", "chong qing"}, "", "重庆 崇庆\n", 0},
    {"tones that no word has", {"search", "ni3hao4"}, "", "\n", 1},
    {"a query found and one not", {"search", "nihao", "zzzz"}, "", "你好\n\n", 1},
    {"standard input, a query a line", {"search"}, "nihao\nni3\n", "你好\n你拟旎\n", 0},
    {"zhuyin, one syllable: characters", {"search", "ㄋㄧˇ"}, "", "你拟旎\n", 0},
    {"zhuyin, two syllables: words", {"search", "ㄅㄟˇ ㄐㄧㄥ"}, "", "北京\n", 0},
    {"zhuyin that makes no syllable", {"search", "ㄅㄩ"}, "", "\n", 1},
};

TEST(SearchCli, Cases) {
  for (const SearchCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const CliResult r = run_cli(c.args, c.input);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, "");
  }
}

// A single syllable never reads the definitions table; several need it, and say so when it is
// missing.
TEST(SearchCli, DefinitionsOnlyForSeveralSyllables) {
  std::ifstream shipped(std::filesystem::path(VELQUOR_CLI).parent_path() / "data.dat", std::ios::binary);
  std::stringstream bytes;
  bytes << shipped.rdbuf();
  const testing::TempFile data(bytes.str());
  const CliResult one = run_cli({"search", "--data", data.path(), "ni3"});
  EXPECT_EQ(one.out, "你拟旎\n");
  EXPECT_EQ(one.status, 0);
  const CliResult several = run_cli({"search", "--data", data.path(), "nihao"});
  EXPECT_EQ(several.status, 2);
  EXPECT_EQ(several.err, "velquor-cli: " + (data.dir() / "definitions.dat").string() +
                             " cannot be opened: No such file or directory\n");
}

}  // namespace
}  // namespace velquor
