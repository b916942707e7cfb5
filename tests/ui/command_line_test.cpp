// SPDX-License-Identifier: MIT
// velquor --help and --version answer on standard output and exit, without opening the window.
#include "ui/command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/run_cli.h"

namespace velquor::ui {
namespace {

const std::string kVersionLine = "velquor " VELQUOR_VERSION "\n";

struct ArgsCase {
  const char* name;
  std::vector<const char*> args;  // after the program's name
  bool answered;
  std::string out_starts;  // the start of what is printed
};

const ArgsCase kCases[] = {
    {"--version", {"--version"}, true, kVersionLine},
    {"-v", {"-v"}, true, kVersionLine},
    {"--help", {"--help"}, true, "usage: velquor"},
    {"-h", {"-h"}, true, "usage: velquor"},
    {"after Qt's options", {"-platform", "offscreen", "--help"}, true, "usage: velquor"},
    {"the first of both wins", {"--version", "--help"}, true, kVersionLine},
    {"no arguments: the window", {}, false, ""},
    {"Qt's options alone: the window", {"-platform", "offscreen"}, false, ""},
    {"after --: Qt's business", {"--", "--help"}, false, ""},
    {"a longer word is no option", {"--helpful"}, false, ""},
};

TEST(WindowCommandLine, Answers) {
  for (const ArgsCase& c : kCases) {
    SCOPED_TRACE(c.name);
    std::vector<const char*> argv{"velquor"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    std::ostringstream out;
    const std::optional<int> status = answerOnTerminal(static_cast<int>(argv.size()), argv.data(), out);
    EXPECT_EQ(status.has_value(), c.answered);
    EXPECT_EQ(status.value_or(0), 0);
    EXPECT_EQ(out.str().substr(0, c.out_starts.size()), c.out_starts);
    if (!c.answered) {
      EXPECT_EQ(out.str(), "");
    }
  }
}

// The real program, with no display to open a window on (the test sets QT_QPA_PLATFORM=xcb and
// an empty DISPLAY): had it tried, Qt would have stopped it with an error.
TEST(WindowCommandLine, ProgramAnswersWithoutADisplay) {
  for (const char* option : {"--version", "--help"}) {
    SCOPED_TRACE(option);
    testing::CliSetting setting;
    setting.program = VELQUOR_WINDOW;
    const testing::CliResult r = testing::run_cli({option}, "", setting);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    if (std::string(option) == "--version") {
      EXPECT_EQ(r.out, kVersionLine);
    } else {
      EXPECT_NE(r.out.find("--version"), std::string::npos) << r.out;
    }
  }
}

}  // namespace
}  // namespace velquor::ui
