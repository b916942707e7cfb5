// SPDX-License-Identifier: MIT
// velquor-cli's conventions, run as a program: where the global options stand, help and version
// anywhere, hints for mistyped options and commands, malformed options, search queries as people
// type them, a byte-order mark on standard input, the stroke total alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/options.h"
#include "run_cli.h"
#include "tests/support/gbk_file.h"

namespace velquor {
namespace {

using testing::CliResult;
using testing::run_cli;

// One row of the table below. args go to velquor-cli as its arguments and input is given as its
// standard input. The last three fields are each compared whole: an empty out or err expects that
// stream to stay empty, not just unchecked.
struct ConventionCase {
  const char* name;
  std::vector<std::string> args;
  // Text given on standard input. Most rows pass their texts as arguments and leave this empty;
  // rows with no text argument answer line by line from here.
  std::string input;
  std::string out;
  // Exit status the rows expect: 0 when everything was answered, 1 when a search found nothing
  // (its output is then a bare "\n"), 2 for usage errors and input that cannot be read in its
  // encoding.
  int status;
  // All of standard error, byte for byte, newline included. Usage errors are built with
  // usage_error, so a change to that line's wording changes every such row at once.
  std::string err;
};

// The one line every usage error is expected to print, e.g. usage_error("--data needs a value")
// gives "velquor-cli: --data needs a value; see velquor-cli --help\n". Errors about bad input
// bytes end differently, so those rows spell their text out.
std::string usage_error(const std::string& message) {
  return "velquor-cli: " + message + "; see velquor-cli --help\n";
}

// Every row is checked in one loop with EXPECT rather than ASSERT, so a single run reports each
// broken convention instead of stopping at the first.
TEST(CliConventions, Cases) {
  // A dictionary that reads 你 as mi3 and counts 中 as 7: an answer from it proves --data was used,
  // since the shipped data.dat beside the program says ni and 4.
  const testing::TempFile dict(testing::encode_gbk(testing::make_field(U"你mi3", U"中7")));
  // The dictionary's file path is the value rows pass to --data, both apart and after "=". Its
  // readings show up in answers such as "mi" for 你 and 7 strokes for 中. --number on 中中 therefore
  // expects 7 + 7 = 14.
  const std::string data = dict.path();
  // Help rows expect exactly cli::kUsage on standard output, so editing the help text in options.h
  // needs no edit here.
  const std::string usage = cli::kUsage;
  // Written out literally, so a change to the version the program prints must be made here too.
  const std::string version = "velquor-cli 1.00.0012\n";
  // The UTF-8 byte-order mark. Rows expect it dropped only at the very start of standard input.
  // Later on a line, or inside an argument, it is answered as an ordinary character, and a bad
  // byte after it counts from the line's start (byte 4).
  const std::string bom = "\xEF\xBB\xBF";
  // Rows not using --data answer from the shipped data beside the program. For example, strokes
  // --each on 中国 expects "4-8", so --number on 中国 expects 4 + 8 = 12. Characters found nowhere add
  // 0, and a line with none gives "0".
  const ConventionCase cases[] = {
      // --data before or after the command, with its value apart or after "=".
      {"--data FILE before the command", {"--data", data, "pinyin", "你"}, "", "mi\n", 0, ""},
      {"--data=FILE before the command", {"--data=" + data, "strokes", "中"}, "", "7\n", 0, ""},
      {"--data FILE after the command", {"pinyin", "--data", data, "你"}, "", "mi\n", 0, ""},
      {"--data=FILE after the texts", {"pinyin", "你", "--data=" + data}, "", "mi\n", 0, ""},
      {"--data before the command, then standard input", {"--data", data, "pinyin"}, "你\n", "mi\n", 0, ""},
      {"--data with an empty value",
       {"--data=", "pinyin", "你"},
       "",
       "",
       2,
       usage_error("--data needs a file name")},
      {"--data without its value",
       {"pinyin", "你", "--data"},
       "",
       "",
       2,
       usage_error("--data needs a value")},
      {"--data and no command",
       {"--data", data},
       "",
       "",
       2,
       usage_error("no command given (search, pinyin, strokes, define or match)")},

      // Help and version win wherever they stand before "--".
      {"-h alone", {"-h"}, "", usage, 0, ""},
      {"-h after the command", {"pinyin", "-h"}, "", usage, 0, ""},
      {"-h after a text", {"strokes", "中", "-h"}, "", usage, 0, ""},
      {"--help after --data", {"--data", data, "--help"}, "", usage, 0, ""},
      {"--help after an unknown option", {"pinyin", "--bogus", "--help"}, "", usage, 0, ""},
      {"--version before the command", {"--version", "pinyin", "你"}, "", version, 0, ""},
      {"--version after the texts", {"search", "ni3", "--version"}, "", version, 0, ""},
      {"--version after --data", {"--data", data, "--version"}, "", version, 0, ""},
      {"-h after -- is a text", {"pinyin", "--", "-h"}, "", "- h\n", 0, ""},
      {"--help as the value of --sep is the separator",
       {"pinyin", "--sep", "--help", "你好"},
       "",
       "ni--helphao\n",
       0,
       ""},

      // Arguments that start with "-".
      {"a lone - is a text", {"pinyin", "-"}, "", "-\n", 0, ""},
      {"a text starting with - after --", {"strokes", "--", "-中"}, "", "4\n", 0, ""},
      {"--sep takes a value starting with -",
       {"strokes", "--each", "--sep", "-", "中国"},
       "",
       "4-8\n",
       0,
       ""},
      {"unknown short option, with its hint",
       {"strokes", "-e", "中国"},
       "",
       "",
       2,
       usage_error("unknown option '-e' for strokes (did you mean --each?)")},
      {"a number is no text before --",
       {"strokes", "-5"},
       "",
       "",
       2,
       usage_error("unknown option '-5' for strokes")},
      {"misspelt option",
       {"pinyin", "--spe", ",", "你"},
       "",
       "",
       2,
       usage_error("unknown option '--spe' for pinyin (did you mean --sep?)")},
      {"swapped letters",
       {"pinyin", "--tnoes", "你"},
       "",
       "",
       2,
       usage_error("unknown option '--tnoes' for pinyin (did you mean --tones?)")},
      {"longer form of an option",
       {"strokes", "--separator=;", "中"},
       "",
       "",
       2,
       usage_error("unknown option '--separator=;' for strokes (did you mean --sep?)")},
      {"misspelt global option before the command",
       {"--dta", data, "pinyin", "你"},
       "",
       "",
       2,
       usage_error("unknown option '--dta' (did you mean --data?)")},
      {"misspelt --version",
       {"pinyin", "--verison"},
       "",
       "",
       2,
       usage_error("unknown option '--verison' for pinyin (did you mean --version?)")},
      {"nothing near enough to suggest",
       {"pinyin", "--colour", "你"},
       "",
       "",
       2,
       usage_error("unknown option '--colour' for pinyin")},
      {"option of another command",
       {"search", "--tones", "ni"},
       "",
       "",
       2,
       usage_error("unknown option '--tones' for search")},
      {"option of a command before it",
       {"--tones", "pinyin", "你"},
       "",
       "",
       2,
       usage_error("option '--tones' goes after the command (pinyin)")},
      {"option of two commands before them",
       {"--sep", ",", "strokes", "中"},
       "",
       "",
       2,
       usage_error("option '--sep' goes after the command (pinyin, strokes)")},
      {"misspelt command",
       {"serch", "ni3"},
       "",
       "",
       2,
       usage_error("unknown command 'serch' (did you mean search?)")},
      {"short form of a command",
       {"stroke", "中"},
       "",
       "",
       2,
       usage_error("unknown command 'stroke' (did you mean strokes?)")},

      // Malformed options.
      {"no name before =", {"pinyin", "--=x", "你"}, "", "", 2, usage_error("malformed option '--=x'")},
      {"three dashes", {"pinyin", "---", "你"}, "", "", 2, usage_error("malformed option '---'")},
      {"--help with a value",
       {"pinyin", "--help=no"},
       "",
       "",
       2,
       usage_error("option --help takes no value")},
      {"-h with a value", {"-h=1"}, "", "", 2, usage_error("option -h takes no value")},
      {"--version with a value",
       {"--version=2", "pinyin"},
       "",
       "",
       2,
       usage_error("option --version takes no value")},
      {"a switch with a value",
       {"pinyin", "--tones=1", "你"},
       "",
       "",
       2,
       usage_error("option --tones takes no value")},

      // Search queries as people type them.
      {"tone mark", {"search", "nǐ"}, "", "你拟旎\n", 0, ""},
      {"tone mark as a combining caron", {"search", "ni\xCC\x8C"}, "", "你拟旎\n", 0, ""},
      {"ü with a tone digit", {"search", "lü4"}, "", "律率绿虑氯滤\n", 0, ""},
      {"ü with a tone mark", {"search", "lǜ"}, "", "律率绿虑氯滤\n", 0, ""},
      {"ü without a tone: every tone", {"search", "nü"}, "", "女衄钕\n", 0, ""},
      {"v as the table writes it", {"search", "nv"}, "", "女衄钕\n", 0, ""},
      {"lüe with a tone mark", {"search", "lüè"}, "", "略掠锊\n", 0, ""},
      {"typed lue", {"search", "lue4"}, "", "略掠锊\n", 0, ""},
      {"typed nue", {"search", "nue"}, "", "虐疟\n", 0, ""},
      {"ü after x is written u", {"search", "xüé"}, "", "学穴噱茓踅泶\n", 0, ""},
      {"syllabic m with a tone mark", {"search", "ḿ"}, "", "呒\n", 0, ""},
      {"syllabic ng with a tone mark", {"search", "ńg"}, "", "嗯\n", 0, ""},
      {"blanks around a query, as pasted", {"search", " ni3\t "}, "", "你拟旎\n", 0, ""},
      {"ideographic spaces around a marked query", {"search", "\u3000nǐ\u3000"}, "", "你拟旎\n", 0, ""},
      {"blanks around a query on standard input", {"search"}, "  hao3 \r\n", "好郝\n", 0, ""},
      {"capitals keep their exact meaning", {"search", "LUE4"}, "", "\n", 1, ""},
      {"two syllables with marks find the word read so", {"search", "nǐhǎo"}, "", "你好\n", 0, ""},
      {"a tone mark and a digit find nothing", {"search", "nǐ3"}, "", "\n", 1, ""},

      // Standard input starting with a byte-order mark.
      {"byte-order mark at the start is skipped", {"pinyin"}, bom + "你\n好\n", "ni\nhao\n", 0, ""},
      {"byte-order mark before a search query", {"search"}, bom + "ni3\n", "你拟旎\n", 0, ""},
      {"byte-order mark later on is a character",
       {"pinyin"},
       "你\n" + bom + "好\n",
       "ni\n" + bom + " hao\n",
       0,
       ""},
      {"byte-order mark in an argument is a character", {"pinyin", bom + "你"}, "", bom + " ni\n", 0, ""},
      {"a bad byte after the mark is counted from the line's start",
       {"pinyin"},
       bom + "\xFF\n",
       "",
       2,
       "velquor-cli: standard input line 1 is not valid UTF-8 (byte 4)" + testing::kNotUtf8Hint},

      // Input in another encoding, converted with iconv; the answer is UTF-8.
      {"GBK on standard input", {"pinyin", "--encoding", "GBK"}, "\xC4\xE3\xBA\xC3\n", "ni hao\n", 0, ""},
      {"GB18030 named before the command",
       {"--encoding=GB18030", "pinyin", "--no-sep"},
       "\xCE\xF7\xB0\xB2\r\n\x94\x39\xFC\x36\n",
       "xi'an\n😀\n",
       0,
       ""},
      {"Big5 on standard input", {"pinyin", "--encoding", "BIG5"}, "\xA7\x41\xA6\x6E", "ni hao\n", 0, ""},
      {"Big5 in an argument", {"strokes", "--encoding", "BIG5", "\xA7\x41"}, "", "7\n", 0, ""},
      {"a byte the encoding has no character for",
       {"pinyin", "--encoding", "GBK"},
       "\xC4\xE3\n\xFF\n",
       "ni\n",
       2,
       "velquor-cli: standard input line 2 is not valid GBK (byte 4 of the input)\n"},
      {"an argument cut off inside a character",
       {"pinyin", "--encoding", "GBK", "\xC4"},
       "",
       "",
       2,
       "velquor-cli: argument 1 is not valid GBK (byte 1)\n"},
      {"unknown encoding",
       {"pinyin", "--encoding", "KLINGON", "你"},
       "",
       "",
       2,
       usage_error("unknown encoding 'KLINGON' (iconv --list names the known ones)")},
      {"empty encoding name",
       {"pinyin", "--encoding=", "你"},
       "",
       "",
       2,
       usage_error("--encoding needs a name")},

      // The stroke total alone.
      {"--number", {"strokes", "--number", "中国"}, "", "12\n", 0, ""},
      {"--number leaves out missing characters", {"strokes", "--number", "中国x"}, "", "12\n", 0, ""},
      {"--number with nothing found gives 0", {"strokes", "--number", "abc"}, "", "0\n", 0, ""},
      {"--number on standard input", {"strokes", "--number"}, "中\n\nxy\n", "4\n0\n0\n", 0, ""},
      {"--number from another dictionary",
       {"strokes", "--number", "--data", data, "中中"},
       "",
       "14\n",
       0,
       ""},
      {"--number with --each",
       {"strokes", "--each", "--number", "中"},
       "",
       "",
       2,
       usage_error("--each and --number cannot go together")},
  };
  // Every row runs through the same steps, so a new convention needs only a new row.
  for (const ConventionCase& c : cases) {
    // Puts the row's name on any failure reported below, because the three comparisons alone would
    // not say which row broke.
    SCOPED_TRACE(c.name);
    // input goes to the program's standard input; for rows with an empty input the answer comes
    // from args alone.
    const CliResult r = run_cli(c.args, c.input);
    // Output is compared before status and error. All three are EXPECT, so a wrong status is still
    // reported alongside a wrong answer.
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.status, c.status);
    // An exact match: one extra line, or a missing newline, on standard error fails the row.
    EXPECT_EQ(r.err, c.err);
  }
}

}  // namespace
}  // namespace velquor
