// SPDX-License-Identifier: MIT
// velquor-cli pinyin --json, --ruby, --ruby-page and --above, run as a program over the shipped
// data: each writer at the end of both conversions and of the notation options.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "run_cli.h"
#include "tests/support/html_tokens.h"
#include "tests/support/json_check.h"

namespace velquor {
namespace {

using testing::CliResult;
using testing::run_cli;

// One run through run_cli: the arguments, the standard input, and the exact standard output
// expected.
struct WriterCase {
  const char* name;
  std::vector<std::string> args;
  std::string input;
  std::string out;
};

// In JSON, a piece that is not converted carries no reading key. With --all, the reading chosen in
// context is listed first in readings, as 行 shows with hang2 before xing2 and heng2. In --above
// output, each character is padded to its reading's display width. For example, "men" takes three
// columns and 们 two, so one extra blank follows 们.
TEST(CliWriters, Cases) {
  const WriterCase cases[] = {
      {"json, character by character, punctuation not converted",
       {"pinyin", "--json", "你好，"},
       "",
       R"({"text":"你好，","pieces":[{"text":"你","reading":"ni","converted":true},)"
       R"({"text":"好","reading":"hao","converted":true},{"text":"，","converted":false}]})"
       "\n"},
      {"json by words, a Latin word one piece",
       {"pinyin", "--json", "--words", "--marks", "iPhone手机"},
       "",
       R"({"text":"iPhone手机","pieces":[{"text":"iPhone","converted":false},)"
       R"({"text":"手","reading":"shǒu","converted":true},{"text":"机","reading":"jī","converted":true}]})"
       "\n"},
      {"json with every reading, the one in context first",
       {"pinyin", "--json", "--all", "--words", "--tones", "银行"},
       "",
       R"({"text":"银行","pieces":[{"text":"银","reading":"yin2","readings":["yin2"],"converted":true},)"
       R"({"text":"行","reading":"hang2","readings":["hang2","xing2","heng2"],"converted":true}]})"
       "\n"},
      {"json in zhuyin",
       {"pinyin", "--json", "--style", "zhuyin", "好"},
       "",
       R"({"text":"好","pieces":[{"text":"好","reading":"ㄏㄠˇ","converted":true}]})"
       "\n"},
      {"json of standard input, an empty line a document with no pieces",
       {"pinyin", "--json"},
       "一\n\n\"\\\n",
       "{\"text\":\"一\",\"pieces\":[{\"text\":\"一\",\"reading\":\"yi\",\"converted\":true}]}\n"
       "{\"text\":\"\",\"pieces\":[]}\n"
       "{\"text\":\"\\\"\\\\\",\"pieces\":[{\"text\":\"\\\"\",\"converted\":false},"
       "{\"text\":\"\\\\\",\"converted\":false}]}\n"},
      {"ruby, markup in the text stays text",
       {"pinyin", "--ruby", "--words", "--marks", "重庆<script>"},
       "",
       "<ruby>重<rt>chóng</rt></ruby><ruby>庆<rt>qìng</rt></ruby>&lt;script&gt;\n"},
      {"ruby, a line per line",
       {"pinyin", "--ruby", "--tones"},
       "你\n\n好\n",
       "<ruby>你<rt>ni3</rt></ruby>\n\n<ruby>好<rt>hao3</rt></ruby>\n"},
      {"above, by display width",
       {"pinyin", "--above", "--words", "--marks", "我们去银行。"},
       "",
       "wǒ men qù yín háng\n"
       "我 们  去 银  行   。\n"},
      {"above, wrapped at the width given",
       {"pinyin", "--above", "--width", "10", "--words", "--marks", "我们去银行"},
       "",
       "wǒ men qù\n"
       "我 们  去\n"
       "yín háng\n"
       "银  行\n"},
      {"above, zhuyin", {"pinyin", "--above", "--style", "zhuyin", "你好"}, "", "ㄋㄧˇ ㄏㄠˇ\n你    好\n"},
      {"above, a line of standard input each pair", {"pinyin", "--above"}, "你\n好\n", "ni\n你\nhao\n好\n"},
  };
  // Each writer case must give exactly its expected output, status 0 and an empty standard error.
  for (const WriterCase& c : cases) {
    SCOPED_TRACE(c.name);
    const CliResult r = run_cli(c.args, c.input);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
  }
}

// An empty input must still yield a full HTML document with no paragraphs. The two input lines
// must each yield one p element.
TEST(CliWriters, RubyPageIsOneDocument) {
  for (const std::string input : {"", "你好\n<p>\n"}) {
    SCOPED_TRACE(input);
    const CliResult r = run_cli({"pinyin", "--ruby-page"}, input);
    ASSERT_EQ(r.status, 0);
    std::vector<test::HtmlToken> tokens;
    // ASSERT, so output that does not tokenize or nest stops this input before its tokens are
    // inspected.
    ASSERT_NO_THROW(tokens = test::tokenize_html(r.out));
    ASSERT_NO_THROW(test::check_nesting(tokens));
    EXPECT_EQ(tokens.front().kind, test::HtmlToken::Kind::Doctype);
    std::size_t paragraphs = 0;
    for (const test::HtmlToken& t : tokens) {
      if (t.kind == test::HtmlToken::Kind::StartTag && t.name == "p") ++paragraphs;
    }
    EXPECT_EQ(paragraphs, input.empty() ? 0u : 2u);
    // The document must end with its closing body and html tags followed by a line feed.
    EXPECT_TRUE(r.out.ends_with("</body>\n</html>\n"));
  }
}

// For both an argument and standard input, and with and without --words, only the first, complete
// JSON line may appear on standard output, and the run must exit with status 2.
TEST(CliWriters, InputErrorLeavesOnlyWholeDocuments) {
  // The second argument is not UTF-8; standard input's second line goes bad after a few blocks.
  const std::string long_line = std::string(30000, 'a') + "你\xff";
  const struct {
    std::vector<std::string> args;
    std::string input;
  } cases[] = {
      {{"pinyin", "--json", "你好", "\xff"}, ""},
      {{"pinyin", "--json"}, "你好\n" + long_line + "\n好\n"},
      {{"pinyin", "--json", "--words"}, "你好\n" + long_line + "\n好\n"},
  };
  for (const auto& c : cases) {
    // For the standard-input cases, the last argument is "--json" or "--words", which tells those
    // traces apart.
    SCOPED_TRACE(c.args.back());
    const CliResult r = run_cli(c.args, c.input);
    EXPECT_EQ(r.status, 2);
    // ASSERT, so the substr below never runs on empty output.
    ASSERT_TRUE(r.out.ends_with("\n"));
    EXPECT_EQ(r.out.find('\n'), r.out.size() - 1);  // the first document alone
    // The one line left must parse as JSON whose text is the first input, 你好.
    EXPECT_EQ(test::parse_json(r.out.substr(0, r.out.size() - 1)).member("text")->text, "你好");
    EXPECT_NE(r.err.find("not valid UTF-8"), std::string::npos);
  }
}

// A reading line of 27 columns would wrap at COLUMNS=12. It stays whole because, off a terminal,
// the width is 80.
TEST(CliWriters, AboveIsEightyColumnsOffATerminal) {
  // COLUMNS speaks for a terminal only; standard output here is a pipe.
  ::setenv("COLUMNS", "12", 1);
  const CliResult r = run_cli({"pinyin", "--above", "你好你好你好你好"});
  ::unsetenv("COLUMNS");
  EXPECT_EQ(r.out, "ni hao ni hao ni hao ni hao\n你 好  你 好  你 好  你 好\n");
}

}  // namespace
}  // namespace velquor
