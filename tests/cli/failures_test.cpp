// SPDX-License-Identifier: MIT
// velquor-cli when the system lets it down: a full output device, input that cannot be read,
// memory running out, a data file it may not read. Each ends with exactly one line on standard error and
// status 2.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "run_cli.h"
#include "tests/support/gbk_file.h"

// AddressSanitizer reserves terabytes of address space for its shadow memory: a program built
// with it cannot even start under RLIMIT_AS.
#if defined(__SANITIZE_ADDRESS__)
#define VELQUOR_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELQUOR_ADDRESS_SANITIZER 1
#endif
#endif

namespace velquor {
namespace {

using testing::CliResult;
using testing::CliSetting;
using testing::run_cli;

struct FailureCase {
  const char* name;
  std::vector<std::string> args;
  std::string input;
  CliSetting setting;
  std::string err;
};

void expect_one_line_and_status_2(const FailureCase& c) {
  SCOPED_TRACE(c.name);
  const CliResult r = run_cli(c.args, c.input, c.setting);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, c.err);
}

TEST(CliFailures, OutputToAFullDevice) {
  const CliSetting full{.stdout_file = "/dev/full"};
  const std::string message = "velquor-cli: cannot write to standard output: No space left on device\n";
  std::string many_lines;
  for (int i = 0; i < 100000; ++i) many_lines += "你好\n";  // answers well beyond one buffer
  const FailureCase cases[] = {
      {"one answer", {"pinyin", "你"}, "", full, message},
      {"answers streamed from standard input", {"pinyin"}, many_lines, full, message},
      {"a search that found nothing", {"search", "zzz"}, "", full, message},
      {"help", {"--help"}, "", full, message},
      {"version", {"--version"}, "", full, message},
  };
  for (const FailureCase& c : cases) expect_one_line_and_status_2(c);
}

TEST(CliFailures, InputThatCannotBeRead) {
  expect_one_line_and_status_2({"standard input is a folder",
                                {"pinyin"},
                                "",
                                {.stdin_file = "/"},
                                "velquor-cli: cannot read standard input: Is a directory\n"});
}

TEST(CliFailures, OutOfMemory) {
#ifdef VELQUOR_ADDRESS_SANITIZER
  GTEST_SKIP() << "a program built with AddressSanitizer cannot run under RLIMIT_AS";
#endif
  // The program itself needs well under 32 MiB; the inputs below need more than the limit.
  const CliSetting limited{.memory_limit = 64 << 20};
  const std::string message = "velquor-cli: out of memory\n";
  const FailureCase cases[] = {
      {"a data file without end", {"pinyin", "--data", "/dev/zero", "你"}, "", limited, message},
      {"a search query longer than memory, read whole",
       {"search"},
       std::string(80 << 20, 'x') + "\n",
       limited,
       message},
  };
  for (const FailureCase& c : cases) expect_one_line_and_status_2(c);
  // The same program under the same limit, given ordinary work, answers: the limit leaves it room.
  const CliResult ordinary = run_cli({"pinyin", "你"}, "", limited);
  EXPECT_EQ(ordinary.out, "ni\n");
  EXPECT_EQ(ordinary.status, 0);
}

TEST(CliFailures, ALineLongerThanTheMemoryLimitIsAnsweredInPieces) {
#ifdef VELQUOR_ADDRESS_SANITIZER
  GTEST_SKIP() << "a program built with AddressSanitizer cannot run under RLIMIT_AS";
#endif
  // A file without line breaks, as text scraped from the web often is: 5 MB in one line, whose
  // code points alone take 20 MB. Read whole, the line and its answer need more than the limit;
  // answered in pieces, the program stays well under it.
  const std::string sentence = "我们去西安的银行，看了长城和天安门。";
  std::string line, lines;
  while (line.size() < (5 << 20)) {
    line += sentence;
    lines += sentence + "\n";
  }
  const CliSetting limited{.memory_limit = 32 << 20};
  const struct {
    std::vector<std::string> args;
    std::string sep;  // what stands between the answers of two sentences in one line
  } rules[] = {
      {{"pinyin"}, " "},
      {{"pinyin", "--words", "--no-sep"}, ""},
      {{"strokes", "--each"}, ","},
  };
  for (const auto& rule : rules) {
    SCOPED_TRACE(rule.args[0] + " " + (rule.args.size() > 1 ? rule.args[1] : ""));
    // The same text in ordinary lines, one sentence each: the long line's answer is theirs, joined.
    const CliResult by_lines = run_cli(rule.args, lines);
    ASSERT_EQ(by_lines.status, 0);
    std::string joined;
    for (std::size_t at = 0, end; (end = by_lines.out.find('\n', at)) != std::string::npos; at = end + 1) {
      if (at > 0) joined += rule.sep;
      joined += by_lines.out.substr(at, end - at);
    }
    const CliResult r = run_cli(rule.args, line, limited);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.out == joined + "\n") << "the long line's answer differs from the lines' answers joined";
  }
}

TEST(CliFailures, UnreadableDataFile) {
  // Run as the user nobody when the suite runs as root, who reads any file. The build folder may
  // sit where nobody cannot enter (a clone under /root or in a private folder), so the program is
  // copied into the test's own folder beside the data file; that folder and the program are open to
  // everyone, so only the data file's own mode decides: readable, it loads; mode 000, it does not.
  const testing::TempFile file(testing::encode_gbk(testing::make_field(U"你mi3", U"")));
  const std::filesystem::path program = file.dir() / "velquor-cli";
  std::filesystem::copy_file(VELQUOR_CLI, program);
  ASSERT_EQ(chmod(program.c_str(), 0755), 0);
  ASSERT_EQ(chmod(file.dir().c_str(), 0755), 0);
  ASSERT_EQ(chmod(file.path().c_str(), 0644), 0);
  const CliSetting nobody{.as_nobody = true, .program = program.c_str()};
  const CliResult readable = run_cli({"pinyin", "--data", file.path(), "你"}, "", nobody);
  EXPECT_EQ(readable.out, "mi\n");
  EXPECT_EQ(readable.status, 0);
  ASSERT_EQ(chmod(file.path().c_str(), 0), 0);
  expect_one_line_and_status_2({"mode 000",
                                {"pinyin", "--data", file.path(), "你"},
                                "",
                                nobody,
                                "velquor-cli: " + file.path() + " cannot be opened: Permission denied\n"});
}

}  // namespace
}  // namespace velquor
