// SPDX-License-Identifier: MIT
// velquor-cli match run as a program: a filter over standard input or files, its highlight, its
// exit statuses and its messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_cli.h"
#include "tests/support/gbk_file.h"

namespace velquor {
namespace {

using testing::CliResult;
using testing::run_cli;

// One run of the program: the arguments after its name, the bytes given as standard input, and the
// expected standard output, exit status and standard error. Across these cases the status is 0
// when some line matched, 1 when none did, and 2 on a usage error or an input that could not be
// read.
struct MatchCliCase {
  const char* name;
  std::vector<std::string> args;
  std::string input;
  std::string out;
  int status;
  std::string err;
};

// grep's default colours, as match writes them.
const std::string kRed = "\x1b[01;31m\x1b[K", kEnd = "\x1b[m\x1b[K";
// The colours of a file name and of the ':' after it, used when several inputs are searched. Like
// kRed, each ends with ESC [K and is closed by kEnd, so the name reads magenta, then cyan ':',
// then the red match.
const std::string kMagenta = "\x1b[35m\x1b[K", kCyan = "\x1b[36m\x1b[K";

// Every usage error is one line: the program name, the message, then the pointer to --help.
std::string usage_error(const std::string& message) {
  return "velquor-cli: " + message + "; see velquor-cli --help\n";
}

// Four lines in which 北京 occurs in the first and third, so any query for it expects exactly those
// two lines. Only the third holds 重庆, where 重 has two readings.
const std::string kLines = "北京大学\n上海\n我在北京，你在重庆。\n西安\n";

// No file is named, or only "-", so every case reads standard input. A case with no match, or with
// no input at all, gives status 1. A line that cannot be decoded is skipped and counted on
// standard error, yet the status stays 0 when another line matched. --color=auto writes no colour
// because run_cli hands the program a pipe.
TEST(MatchCli, StandardInput) {
  const MatchCliCase cases[] = {
      {"first letters", {"match", "bj"}, kLines, "北京大学\n我在北京，你在重庆。\n", 0, ""},
      {"whole syllables", {"match", "beijing"}, kLines, "北京大学\n我在北京，你在重庆。\n", 0, ""},
      {"a blank inside the query", {"match", "bei j"}, kLines, "北京大学\n我在北京，你在重庆。\n", 0, ""},
      {"a first letter and a syllable",
       {"match", "bjing"},
       kLines,
       "北京大学\n我在北京，你在重庆。\n",
       0,
       ""},
      {"a polyphone by one reading", {"match", "cq"}, kLines, "我在北京，你在重庆。\n", 0, ""},
      {"a polyphone by the other reading", {"match", "zq"}, kLines, "我在北京，你在重庆。\n", 0, ""},
      {"tones that agree", {"match", "bei3jing1"}, kLines, "北京大学\n我在北京，你在重庆。\n", 0, ""},
      {"a tone that disagrees: no line, status 1", {"match", "bei3jing4"}, kLines, "", 1, ""},
      {"no line matches", {"match", "gz"}, kLines, "", 1, ""},
      {"no input", {"match", "bj"}, "", "", 1, ""},
      {"\"-\" is standard input", {"match", "xian", "-"}, kLines, "西安\n", 0, ""},
      {"a line end CR LF is kept", {"match", "sh"}, "上海\r\n北京\r\n", "上海\r\n", 0, ""},
      {"the last line needs no line end", {"match", "sh"}, "北京\n上海", "上海\n", 0, ""},
      {"a byte-order mark is no part of the first line",
       {"match", "bj"},
       "\xEF\xBB\xBF北京\n",
       "北京\n",
       0,
       ""},
      {"only the matches", {"match", "-o", "bj"}, "北京，北京\n上海\n", "北京\n北京\n", 0, ""},
      {"only the matches, long form", {"match", "--only-matching", "zq"}, kLines, "重庆\n", 0, ""},
      {"colour always",
       {"match", "--color=always", "bj"},
       "在北京和北京\n",
       "在" + kRed + "北京" + kEnd + "和" + kRed + "北京" + kEnd + "\n",
       0,
       ""},
      {"colour always, only the matches",
       {"match", "--color=always", "-o", "shang"},
       "上海\n",
       kRed + "上" + kEnd + "\n",
       0,
       ""},
      {"colour never", {"match", "--color=never", "sh"}, "上海\n", "上海\n", 0, ""},
      {"colour on a terminal only: not on a pipe",
       {"match", "--color=auto", "sh"},
       "上海\n",
       "上海\n",
       0,
       ""},
      {"--color alone means auto", {"match", "--color", "sh"}, "上海\n", "上海\n", 0, ""},
      {"a line not valid UTF-8 never matches, and is counted",
       {"match", "bj"},
       "北京\n\xff北京\n上海北京\n",
       "北京\n上海北京\n",
       0,
       "velquor-cli: (standard input): 1 line not valid UTF-8 was not searched\n"},
      {"another encoding, written as UTF-8",
       {"match", "--encoding", "GB18030", "bj"},
       testing::encode_gbk(U"北京\n上海\n"),
       "北京\n",
       0,
       ""},
      {"a line not valid in the encoding",
       {"match", "--encoding", "GB18030", "bj"},
       testing::encode_gbk(U"北京\n") + "\x81\n" + testing::encode_gbk(U"北京\n"),
       "北京\n北京\n",
       0,
       "velquor-cli: (standard input): 1 line not valid GB18030 was not searched\n"},
  };
  // Each case runs the program afresh and checks all three outputs, so an unexpected message on
  // standard error fails a case even when the matches are right.
  for (const MatchCliCase& c : cases) {
    SCOPED_TRACE(c.name);
    const CliResult r = run_cli(c.args, c.input);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, c.err);
  }
}

// With more than one input, each printed line is prefixed by the input's name and ':', and
// standard input is named "(standard input)". With one input the bare line is printed.
TEST(MatchCli, Files) {
  const testing::TempFile one("北京\n上海\n", "one.txt");
  const testing::TempFile two("南京\n北京\n", "two.txt");
  // A file in the same folder as one.txt that the test never writes. The error names it by the
  // path exactly as it was given.
  const std::string missing = (one.dir() / "absent.txt").string();
  // The folder holding two.txt: reading it as a file fails with "Is a directory".
  const std::string folder = two.dir().string();
  // Status 2 takes precedence over the match result: the missing-file case still prints the match
  // from one.txt, and the folder case has no match at all, yet both end with 2.
  const MatchCliCase cases[] = {
      {"one file: its lines alone", {"match", "bj", one.path()}, "", "北京\n", 0, ""},
      {"several files: each line after its file's name",
       {"match", "nj", one.path(), two.path()},
       "",
       two.path() + ":南京\n",
       0,
       ""},
      {"several files, in order",
       {"match", "bj", two.path(), one.path()},
       "",
       two.path() + ":北京\n" + one.path() + ":北京\n",
       0,
       ""},
      {"a file and standard input",
       {"match", "bj", one.path(), "-"},
       "在北京\n",
       one.path() + ":北京\n(standard input):在北京\n",
       0,
       ""},
      {"the name in colour",
       {"match", "--color=always", "shang", one.path(), two.path()},
       "",
       kMagenta + one.path() + kEnd + kCyan + ":" + kEnd + kRed + "上" + kEnd + "海\n",
       0,
       ""},
      {"a missing file: named, the others still read, status 2",
       {"match", "bj", missing, one.path()},
       "",
       one.path() + ":北京\n",
       2,
       "velquor-cli: " + missing + ": No such file or directory\n"},
      {"a folder: named, status 2 even without a match",
       {"match", "gz", one.path(), folder},
       "",
       "",
       2,
       "velquor-cli: " + folder + ": Is a directory\n"},
  };
  // Same check as for standard input: a fresh run and all three outputs compared.
  for (const MatchCliCase& c : cases) {
    SCOPED_TRACE(c.name);
    const CliResult r = run_cli(c.args, c.input);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, c.err);
  }
}

// Standard input that cannot be read is named like a file that cannot be.
TEST(MatchCli, UnreadableStandardInput) {
  // Standard input is opened on the root directory, so reading it fails the way reading a folder
  // does. The error then takes the name "(standard input)" instead of a path.
  testing::CliSetting folder_as_input;
  folder_as_input.stdin_file = "/";
  const CliResult r = run_cli({"match", "bj"}, "", folder_as_input);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "velquor-cli: (standard input): Is a directory\n");
}

// Every case exits 2 with nothing on standard output. A query is rejected before any input is
// read: a tone digit not after a whole syllable ('b3j') is refused, and so is a query in Chinese
// characters. An option of match given to another command is reported as unknown for that command.
TEST(MatchCli, UsageErrors) {
  const MatchCliCase cases[] = {
      {"no query", {"match"}, "", "", 2, usage_error("match needs a QUERY")},
      {"a query that is no pinyin",
       {"match", "b3j"},
       "北京\n",
       "",
       2,
       usage_error(
           "cannot read 'b3j' as pinyin (whole syllables or their first letters, tone digits 1-5 or tone "
           "marks)")},
      {"Chinese characters are no query",
       {"match", "北京"},
       "北京\n",
       "",
       2,
       usage_error(
           "cannot read '北京' as pinyin (whole syllables or their first letters, tone digits 1-5 or tone "
           "marks)")},
      {"an unknown colour",
       {"match", "--color=sometimes", "bj"},
       "",
       "",
       2,
       usage_error("--color takes never, always or auto, not 'sometimes'")},
      {"-o belongs to match",
       {"pinyin", "-o", "北京"},
       "",
       "",
       2,
       usage_error("unknown option '-o' for pinyin")},
  };
  // Each case is checked on output, status and message.
  for (const MatchCliCase& c : cases) {
    SCOPED_TRACE(c.name);
    const CliResult r = run_cli(c.args, c.input);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, c.err);
  }
}

}  // namespace
}  // namespace velquor
