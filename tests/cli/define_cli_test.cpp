// SPDX-License-Identifier: MIT
// velquor-cli define, run as a program over the definitions table beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "run_cli.h"
#include "tests/support/gbk_file.h"

namespace velquor {
namespace {

using testing::CliResult;
using testing::run_cli;

// One row for the Answers test. Only the start of standard output is checked, so entries may grow
// more senses or lines without breaking a row. An empty out_start matches any output, which leaves
// rows like "nothing found" checking only the status.
struct Case {
  const char* name;
  std::vector<std::string> args;
  std::string input;
  int status;
  std::string out_start;  // what standard output starts with
};

// Each row runs define through run_cli and checks the status and how the answer starts. Rows with
// status 1 show that one query finding nothing makes the whole run end with 1, even when others
// were answered.
TEST(CliDefine, Answers) {
  const Case cases[] = {
      {"a word",
       {"define", "银行"},
       "",
       0,
       "银行 (銀行) yín háng\n  1. bank\n  classifiers: 家 jiā, 个 (個) gè\n"},
      {"a word in traditional form shows it first",
       {"define", "銀行"},
       "",
       0,
       "銀行 (银行) yín háng\n  1. bank\n"},
      {"a character: its build, then its readings most used first",
       {"define", "行"},
       "",
       0,
       "行: radical 行 + 0 strokes, 6 strokes in all\n行 xíng\n  1. (bound form) to walk"},
      {"from standard input", {"define"}, "银行\n", 0, "银行 (銀行) yín háng\n"},
      {"standard input in GB18030",
       {"define", "--encoding", "GB18030"},
       "\xD2\xF8\xD0\xD0\n",
       0,
       "银行 (銀行) yín háng\n"},
      {"an argument in GBK",
       {"--encoding=GBK", "define", "\xD2\xF8\xD0\xD0"},
       "",
       0,
       "银行 (銀行) yín háng\n"},
      {"a byte-order mark and CR LF on standard input",
       {"define"},
       "\xEF\xBB\xBF银行\r\n",
       0,
       "银行 (銀行) yín háng\n  1. bank\n"},
      {"the last line without a line end, after one found nothing",
       {"define"},
       "xyzzy\n银行",
       1,
       "银行 (銀行) yín háng\n"},
      {"blanks around a query", {"define", " 银行\t"}, "", 0, "银行 (銀行) yín háng\n"},
      {"words holding a character", {"define", "--containing", "--limit", "3", "银"}, "", 0, ""},
      {"English", {"define", "--english", "bank", "--limit=1"}, "", 0, "银行 (銀行) yín háng  bank\n"},
      {"pinyin without tones",
       {"define", "--pinyin", "yinhang", "--limit", "1"},
       "",
       0,
       "银行 (銀行) yín háng  bank\n"},
      {"pinyin with tone digits",
       {"define", "--pinyin", "yin2 hang2", "--limit", "1"},
       "",
       0,
       "银行 (銀行) yín háng  bank\n"},
      {"pinyin with tone marks",
       {"define", "--pinyin", "yínháng", "--limit", "1"},
       "",
       0,
       "银行 (銀行) yín háng  bank\n"},
      {"JSON",
       {"define", "--json", "银行"},
       "",
       0,
       "{\"query\":\"银行\",\"entries\":[{\"simplified\":\"银行\",\"traditional\":\"銀行\",\"pinyin\":\"yin2 "
       "hang2\","
       "\"reading\":\"yín "
       "háng\",\"senses\":[\"bank\"],\"classifiers\":[{\"simplified\":\"家\",\"traditional\":\"家\","
       "\"pinyin\":\"jia1\"},{\"simplified\":\"个\",\"traditional\":\"個\",\"pinyin\":\"ge4\"}],\"variants\":"
       "[],"
       "\"usage\":7684}],\"character\":null}\n"},
      {"JSON escapes quotes",
       {"define", "--json", "\"x"},
       "",
       1,
       "{\"query\":\"\\\"x\",\"entries\":[],\"character\":null}\n"},
      {"nothing found", {"define", "xyzzy"}, "", 1, ""},
      {"one of two found", {"define", "xyzzy", "银行"}, "", 1, "银行 (銀行) yín háng\n"},
      {"English: a part of a word finds nothing", {"define", "--english", "bankrup"}, "", 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CliResult r = run_cli(c.args, c.input);
    // The error text is printed with a failed status, since it usually says why.
    EXPECT_EQ(r.status, c.status) << r.err;
    // starts_with compares only the first bytes, so out_start must match from the very first byte
    // of output, a byte-order mark or blank line included.
    EXPECT_TRUE(r.out.starts_with(c.out_start)) << r.out;
  }
}

// The lists: ten entries by default, --limit more or fewer, most used first.
TEST(CliDefine, ListLengths) {
  // Counts newline characters. The list rows print one line per entry, so the count is the number
  // of entries shown.
  const auto lines = [](const std::string& text) { return std::count(text.begin(), text.end(), '\n'); };
  // No --limit: the list is expected to stop at ten entries.
  EXPECT_EQ(lines(run_cli({"define", "--containing", "行"}).out), 10);
  // A --limit above ten is expected to lengthen the list, not just shorten it.
  EXPECT_EQ(lines(run_cli({"define", "--containing", "--limit", "25", "行"}).out), 25);
  EXPECT_EQ(lines(run_cli({"define", "--english", "--limit", "2", "bank"}).out), 2);
  const CliResult bank = run_cli({"define", "--english", "--limit", "100", "bank"});
  // With room for 100 entries, 银行 must come before 河岸: the list is expected in order of use, most
  // used first.
  EXPECT_LT(bank.out.find("银行 "), bank.out.find("河岸 "));
  // Even with a limit of 100, this word must not come up for "bank"; with the "bankrup" row, this
  // expects English search to match whole words only.
  EXPECT_EQ(bank.out.find("破产"), std::string::npos);
}

// Each row is expected to end with status 2 and one line on standard error. Only the start is
// compared, so the "; see velquor-cli --help" ending is not spelled out.
TEST(CliDefine, UsageErrors) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"define", "--limit", "0", "x"},
       "velquor-cli: --limit needs a whole number from 1 to 999999999, not '0'"},
      {{"define", "--limit", "-3", "x"},
       "velquor-cli: --limit needs a whole number from 1 to 999999999, not '-3'"},
      {{"define", "--english", "--pinyin", "x"}, "velquor-cli: --english and --pinyin cannot go together"},
      {{"define", "--englsh", "x"},
       "velquor-cli: unknown option '--englsh' for define (did you mean --english?)"},
      {{"strokes", "--json", "x"}, "velquor-cli: unknown option '--json' for strokes"},
  };
  for (const auto& [args, err] : cases) {
    // args[1] is the option under test in every row, which names the row on failure.
    SCOPED_TRACE(args[1]);
    const CliResult r = run_cli(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.starts_with(err)) << r.err;
    // Exactly one newline on standard error: the message is one line, not usage text after it.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
  }
}

// A query not in the input's encoding stops the run: one line saying where, status 2, and a hint
// naming --encoding when none was given.
TEST(CliDefine, QueriesNotInTheirEncoding) {
  // Unnamed struct local to the test, because these rows need an expected error in place of
  // expected output.
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::string input;
    std::string err;
  } cases[] = {
      {"GBK on standard input, read as UTF-8",
       {"define"},
       "\xD2\xF8\xD0\xD0\n",
       "velquor-cli: standard input line 1 is not valid UTF-8 (byte 1); if the text is in another encoding, "
       "name it with --encoding"},
      {"GBK as an argument, read as UTF-8",
       {"define", "\xD2\xF8\xD0\xD0"},
       "",
       "velquor-cli: argument 1 is not valid UTF-8 (byte 1); if the text is in another encoding, name it "
       "with --encoding"},
      {"an unknown encoding",
       {"define", "--encoding", "NO-SUCH-CODE", "x"},
       "",
       "velquor-cli: unknown encoding 'NO-SUCH-CODE'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CliResult r = run_cli(c.args, c.input);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.starts_with(c.err)) << r.err;
    // One line only, so the hint and the message share it.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
  }
}

// Reads a file whole in binary mode, so bytes pass unchanged. A file that cannot be opened yields
// an empty string, which the size check below turns into a failure.
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A table that is missing or damaged is refused whole: one line naming it, status 2.
TEST(CliDefine, DamagedOrMissingTable) {
  // VELQUOR_DEFINITIONS_FILE names the definitions table the build ships; the damaged copies below
  // are made from its bytes.
  const std::string good = slurp(VELQUOR_DEFINITIONS_FILE);
  // Over 1000 bytes, so the middle byte and the last 8 bytes lie well inside the table.
  ASSERT_GT(good.size(), 1000u);
  std::string changed = good;
  // Flips the lowest bit of the middle byte, which always changes it. For a 2000-byte table, byte
  // 1000 changes.
  changed[good.size() / 2] = static_cast<char>(changed[good.size() / 2] ^ 1);
  // Three copies the same size or 8 bytes off: one byte flipped, the last 8 bytes cut, 8 zero
  // bytes appended. Each must be refused.
  const std::pair<const char*, std::string> cases[] = {
      {"a byte changed", changed},
      {"cut", good.substr(0, good.size() - 8)},
      {"grown", good + std::string(8, '\0')},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    // Each damaged copy is written as definitions.dat in its own temporary folder.
    const testing::TempFile table(bytes, "definitions.dat");
    // --data names a data.dat in the same folder, which is never written. The expected error names
    // table.path(), so define is expected to take its table from beside the --data path.
    const CliResult r = run_cli({"define", "--data", (table.dir() / "data.dat").string(), "银行"});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.starts_with("velquor-cli: " + table.path() + " is not a valid definitions table: "))
        << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
    // Nothing on standard output: the table is refused before any query is answered.
    EXPECT_EQ(r.out, "");
  }
  // A folder holding only other.txt, so it has no definitions.dat for define to find beside the
  // --data path.
  const testing::TempFile elsewhere("", "other.txt");
  const std::string missing = (elsewhere.dir() / "definitions.dat").string();
  const CliResult r = run_cli({"define", "--data", (elsewhere.dir() / "data.dat").string(), "银行"});
  EXPECT_EQ(r.status, 2);
  // Only the start is checked: the path must come right after the prefix, and the reason that
  // follows is left open.
  EXPECT_TRUE(r.err.starts_with("velquor-cli: " + missing)) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
}

}  // namespace
}  // namespace velquor
