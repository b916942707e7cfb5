// SPDX-License-Identifier: MIT
// velquor-cli run as a program: arguments, standard input, output and exit status.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/utf8.h"
#include "run_cli.h"
#include "tests/support/gbk_file.h"
#include "tests/support/typed_syllables.h"

namespace velquor {
namespace {

using testing::CliResult;
using testing::run_cli;

// One run of velquor-cli: the arguments and standard input it gets, and the whole standard output
// and exit status it must give. The search cases show that one query finding nothing makes the
// status 1, even when another query in the same run found something.
struct CliCase {
  const char* name;
  std::vector<std::string> args;
  std::string input;
  std::string out;
  int status;
};

// Over the shipped data.dat, beside the executable.
const CliCase kCases[] = {
    {"pinyin with the window's starting settings", {"pinyin", "你好"}, "", "ni hao\n", 0},
    {"pinyin with tones", {"pinyin", "--tones", "你好"}, "", "ni3 hao3\n", 0},
    {"pinyin run together", {"pinyin", "--no-sep", "你好"}, "", "nihao\n", 0},
    {"pinyin run together, an apostrophe before a, o or e", {"pinyin", "--no-sep", "西安"}, "", "xi'an\n", 0},
    {"pinyin run together with tones", {"pinyin", "--no-sep", "--tones", "西安"}, "", "xi1'an1\n", 0},
    {"pinyin run together with an empty separator", {"pinyin", "--sep=", "西安"}, "", "xi'an\n", 0},
    {"pinyin with a separator", {"pinyin", "--sep", "-", "你好"}, "", "ni-hao\n", 0},
    {"pinyin with an empty separator", {"pinyin", "--sep=", "--tones", "你好"}, "", "ni3hao3\n", 0},
    {"one line per text argument", {"pinyin", "你", "好"}, "", "ni\nhao\n", 0},
    {"strokes total", {"strokes", "中国"}, "", "12\n", 0},
    {"strokes each", {"strokes", "--each", "中国"}, "", "4,8\n", 0},
    {"strokes each with a separator", {"strokes", "--each", "--sep", " + ", "中国"}, "", "4 + 8\n", 0},
    {"search", {"search", "de5"}, "", "的得地\n", 0},
    {"search several queries", {"search", "hao3", "zzz"}, "", "好郝\n\n", 1},
    {"search nothing found", {"search", "NI3"}, "", "\n", 1},
    {"texts after -- are texts", {"pinyin", "--", "--tones"}, "", "- - t o n e s\n", 0},
    {"stdin: one line each, empty lines kept", {"strokes"}, "中国\n\n中\n", "12\n\n4\n", 0},
    {"stdin: last line without a line end", {"pinyin"}, "你\n好", "ni\nhao\n", 0},
    {"stdin: CR LF line ends", {"pinyin"}, "你\r\n好\r\n", "ni\nhao\n", 0},
    {"stdin: search queries", {"search"}, "ni3\n", "你拟旎\n", 0},
    {"stdin: no input gives no output", {"pinyin"}, "", "", 0},
    {"characters outside the BMP pass through", {"pinyin", "你😀"}, "", "ni 😀\n", 0},
};

// Every case must also leave standard error empty, so a warning printed beside a correct answer
// still fails the case.
TEST(Cli, Cases) {
  for (const CliCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const CliResult r = run_cli(c.args, c.input);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, "");
  }
}

// A syllable typed as users type it finds what its table spelling finds, as in the window.
TEST(Cli, SearchTakesSyllablesAsTyped) {
  // Each typed syllable is checked against the table spelling it should become, run as a search of
  // its own rather than against fixed text, so the test keeps passing if the data file changes
  // what a syllable finds.
  for (const testing::TypedSyllable& s : testing::kTypedSyllables) {
    SCOPED_TRACE(s.name);
    std::string typed, spelled;
    cli::append_utf8(s.typed, typed);
    cli::append_utf8(s.spelled, spelled);
    const CliResult want = run_cli({"search", spelled});
    // Without this check, a table spelling that finds nothing would give the same empty output for
    // both runs and let the comparison pass.
    ASSERT_EQ(want.status, 0) << "the table spells " << spelled;
    const CliResult got = run_cli({"search", typed});
    EXPECT_EQ(got.out, want.out);
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.err, "");
  }
}

// --version placed after a command is still answered with status 0, so the version is checked even
// where a command was named first.
TEST(Cli, HelpAndVersion) {
  const CliResult help = run_cli({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("velquor-cli pinyin [--tones | --marks] [--words]"), std::string::npos);
  const CliResult version = run_cli({"strokes", "--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "velquor-cli 1.00.0012\n");
}

struct ErrorCase {
  const char* name;
  std::vector<std::string> args;
  std::string input;
  std::string message;
};

// Every bad input ends the run with status 2 and a single line on standard error; the expected
// messages carry the paths of these files, so each file must stay alive until the loop below has
// run.
TEST(Cli, ErrorsAreOneLineWithStatus2) {
  const testing::TempFile short_file(testing::encode_gbk(U"你ni3"));
  // absent.dat is named inside the temporary file's folder, so the missing-file case does not
  // depend on the working directory.
  const std::string missing = (short_file.dir() / "absent.dat").string();
  const std::string folder = short_file.dir().string();
  const testing::TempFile empty_file("");
  // Blanks and tabs alone are rejected with the same message as an empty file.
  const testing::TempFile blank_file("  \t  ");
  const ErrorCase cases[] = {
      {"no command",
       {},
       "",
       "velquor-cli: no command given (search, pinyin, strokes, define or match); see velquor-cli --help\n"},
      {"unknown command",
       {"translate"},
       "",
       "velquor-cli: unknown command 'translate' (search, pinyin, strokes, define or match); see velquor-cli "
       "--help\n"},
      {"option of another command",
       {"strokes", "--tones"},
       "",
       "velquor-cli: unknown option '--tones' for strokes; see velquor-cli --help\n"},
      {"separator without value",
       {"pinyin", "--sep"},
       "",
       "velquor-cli: --sep needs a value; see velquor-cli --help\n"},
      {"both separator options",
       {"pinyin", "--sep", ",", "--no-sep", "x"},
       "",
       "velquor-cli: --sep and --no-sep cannot go together; see velquor-cli --help\n"},
      {"missing data file",
       {"pinyin", "--data", missing, "你"},
       "",
       "velquor-cli: " + missing + " cannot be opened: No such file or directory\n"},
      {"data file is a directory",
       {"pinyin", "--data", folder, "你"},
       "",
       "velquor-cli: " + folder + " is a directory, not a data file\n"},
      {"empty data file",
       {"search", "--data", empty_file.path(), "ni"},
       "",
       "velquor-cli: " + empty_file.path() + " holds no data: the file is empty or blank\n"},
      {"blank data file",
       {"search", "--data", blank_file.path(), "ni"},
       "",
       "velquor-cli: " + blank_file.path() + " holds no data: the file is empty or blank\n"},
      {"too short data file",
       {"strokes", "--data", short_file.path(), "中"},
       "",
       "velquor-cli: " + short_file.path() + " is too short: 4 characters, at least 68707 needed\n"},
      {"invalid UTF-8 on a line",
       {"pinyin"},
       "你\n\xe4\xbd\n",
       "velquor-cli: standard input line 2 is not valid UTF-8 (byte 1)" + testing::kNotUtf8Hint},
      {"surrogate in UTF-8",
       {"pinyin"},
       "a\xed\xa0\x80\n",
       "velquor-cli: standard input line 1 is not valid UTF-8 (byte 2)" + testing::kNotUtf8Hint},
      {"invalid UTF-8 argument",
       {"strokes", "中", "\xff"},
       "",
       "velquor-cli: argument 2 is not valid UTF-8 (byte 1)" + testing::kNotUtf8Hint},
      {"invalid UTF-8 argument, bad byte after a character",
       {"pinyin", "--", "-你\xe4\xbd"},
       "",
       "velquor-cli: argument 1 is not valid UTF-8 (byte 5)" + testing::kNotUtf8Hint},
  };
  // Only standard error and the status are checked here; what was written to standard output
  // before the error is checked by the test after this one.
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.name);
    const CliResult r = run_cli(c.args, c.input);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, c.message);
  }
}

// The third input line is bad UTF-8: the answers to the two lines before it must come out in full,
// and the fourth line is never answered.
TEST(Cli, AnswersBeforeABadLineAreKept) {
  // Word-aware answers to short lines wait to be written together: they are written all the same.
  const struct {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {{"pinyin"}, "ni\nni hao\n"},
      {{"pinyin", "--words"}, "ni\nni hao\n"},
      {{"pinyin", "--words", "--tones", "--sep", "-"}, "ni3\nni3-hao3\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back());
    // Word-aware output is held back before it is written, and a later bad line must not lose it.
    // With --tones and --sep -, 你好 gives ni3-hao3.
    const CliResult r = run_cli(c.args, "你\n你好\n\xff\n好\n");
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.status, 2);
  }
}

// Twenty thousand short lines, followed by one line of 300,000 bytes, check that a very long line
// is read whole without breaking the lines around it.
TEST(Cli, StreamsLongInput) {
  std::string input;
  for (int line = 0; line < 20000; ++line) input += "中国\n";
  input += std::string(300000, 'x') + "中\n";  // one long line among short ones
  const CliResult r = run_cli({"strokes"}, input);
  EXPECT_EQ(r.status, 0);
  // Each 中国 line gives 12 and a line end, 3 bytes, which is 60,000 bytes in all. The last line's
  // x's add no strokes, so 中 alone gives 4 and a line end, 2 bytes more.
  ASSERT_EQ(r.out.size(), 20000u * 3 + 2);
  EXPECT_EQ(r.out.substr(0, 6), "12\n12\n");
  EXPECT_EQ(r.out.substr(r.out.size() - 2), "4\n");
}

}  // namespace
}  // namespace velquor
