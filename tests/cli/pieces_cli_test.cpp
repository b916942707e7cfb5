// SPDX-License-Identifier: MIT
// velquor-cli pinyin with every reading (--all), text that is not Chinese in word-aware conversion,
// and --drop-other, over the shipped data.dat, words.dat and readings.dat.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/cli/run_cli.h"
#include "tests/support/gbk_file.h"

namespace velquor {
namespace {

using testing::run_cli;

TEST(CliPieces, Cases) {
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      // Every reading, most used first, joined by "/"; readings the notation makes equal once.
      {"every reading of 行", {"pinyin", "--all", "行"}, "xing/hang/heng\n"},
      {"every reading with tones", {"pinyin", "--all", "--tones", "行"}, "xing2/hang2/heng2\n"},
      {"every reading with marks", {"pinyin", "--all", "--marks", "行"}, "xíng/háng/héng\n"},
      {"readings equal without tones given once", {"pinyin", "--all", "了"}, "le/liao\n"},
      {"the same with tones", {"pinyin", "--all", "--tones", "了"}, "le5/liao3/liao4\n"},
      {"by words, the reading in context first",
       {"pinyin", "--words", "--all", "银行"},
       "yin hang/xing/heng\n"},
      {"a character of one reading", {"pinyin", "--all", "--tones", "你"}, "ni3\n"},
      {"every reading between what is copied", {"pinyin", "--all", "好，了"}, "hao ， le/liao\n"},
      {"every reading run together: the apostrophe reads the reading in context",
       {"pinyin", "--all", "--no-sep", "西安"},
       "xi'an\n"},
      // Latin words and numbers stay whole by words, character by character otherwise.
      {"a Latin word", {"pinyin", "--words", "iPhone手机"}, "iPhone shou ji\n"},
      {"a number", {"pinyin", "--words", "2024年"}, "2024 nian\n"},
      {"a decimal number and a word with an apostrophe",
       {"pinyin", "--words", "don't 3.14米"},
       "don't   3.14 mi\n"},
      {"full-width letters and digits", {"pinyin", "--words", "ＰＣ２台"}, "ＰＣ２ tai\n"},
      {"a point that ends a sentence stays apart", {"pinyin", "--words", "A.你"}, "A . ni\n"},
      {"character by character, letters stand apart", {"pinyin", "iPhone手机"}, "i P h o n e shou ji\n"},
      // --drop-other: only the pieces read as Chinese, by either rule.
      {"dropping what is not Chinese", {"pinyin", "--drop-other", "你好，world"}, "ni hao\n"},
      {"dropping by words", {"pinyin", "--words", "--drop-other", "iPhone手机 2024年！"}, "shou ji nian\n"},
      {"nothing Chinese: an empty line", {"pinyin", "--drop-other", "--words", "abc"}, "\n"},
      // --sandhi: the spoken tones of 一 and 不, by either rule, before the notation and the writer.
      {"spoken tones",
       {"pinyin", "--words", "--marks", "--sandhi", "一个", "一天", "不是", "看一看"},
       "yí gè\nyì tiān\nbú shì\nkàn yi kàn\n"},
      {"一 keeps its tone in numbers, ordinals and at a phrase's end",
       {"pinyin", "--words", "--tones", "--sandhi", "一九一一年", "第一", "统一"},
       "yi1 jiu3 yi1 yi1 nian2\ndi4 yi1\ntong3 yi1\n"},
      {"spoken tones character by character", {"pinyin", "--tones", "--sandhi", "不是"}, "bu2 shi4\n"},
      {"citation tones without the option",
       {"pinyin", "--words", "--tones", "一个不是"},
       "yi1 ge4 bu4 shi4\n"},
      {"the spoken tone first among every reading",
       {"pinyin", "--words", "--tones", "--sandhi", "--all", "不是"},
       "bu2/bu4 shi4\n"},
      {"spoken tones, then what is not Chinese dropped",
       {"pinyin", "--words", "--sandhi", "--drop-other", "--marks", "一个iPhone"},
       "yí gè\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const testing::CliResult r = run_cli(c.args);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
  }
}

// A line of standard input longer than a piece gives the answer the same text gets as an
// argument, with every reading and the Latin runs whole.
TEST(CliPieces, StreamedLinesGetTheArgumentsAnswer) {
  std::string line;
  for (int i = 0; i < 400; ++i) line += "银行iPhone 3.14行了，一个不是看一看";
  const struct {
    std::vector<std::string> options;
    std::string shows;  // what the answer holds
  } cases[] = {
      {{"--words", "--all"}, "yin hang/xing/heng iPhone   3.14 xing/hang/heng le/liao"},
      {{"--words", "--drop-other"}, "yin hang xing le yi ge bu shi kan yi kan yin hang"},
      {{"--all", "--tones"}, "yin2 xing2/hang2/heng2 i P h o n e"},
      {{"--words", "--sandhi", "--tones"}, "yi2 ge4 bu2 shi4 kan4 yi5 kan4 yin2 hang2 iPhone"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"pinyin"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const testing::CliResult streamed = run_cli(args, line + "\n");
    args.push_back(line);
    const testing::CliResult whole = run_cli(args);
    EXPECT_EQ(streamed.out, whole.out);
    EXPECT_EQ(streamed.status, 0);
    EXPECT_NE(whole.out.find(c.shows), std::string::npos) << c.shows;
  }
}

// The readings table is read for every reading only: without it beside the data file, --all
// stops with an error naming it, and the plain conversion works. The definitions table is not
// needed for it.
TEST(CliPieces, ReadingsTableReadOnlyForEveryReading) {
  const std::filesystem::path bin = std::filesystem::path(VELQUOR_CLI).parent_path();
  const auto bytes_of = [](const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  const std::string data = bytes_of(bin / "data.dat");
  ASSERT_GT(data.size(), 1000u);
  const testing::TempFile alone(data);
  const testing::CliResult plain = run_cli({"pinyin", "--data", alone.path(), "行"});
  EXPECT_EQ(plain.out, "xing\n");
  EXPECT_EQ(plain.status, 0);
  const testing::CliResult every = run_cli({"pinyin", "--all", "--data", alone.path(), "行"});
  EXPECT_EQ(every.status, 2);
  EXPECT_TRUE(every.err.starts_with("velquor-cli: " + (alone.dir() / "readings.dat").string())) << every.err;
  EXPECT_EQ(every.out, "");
  // With the readings table beside it, and still no definitions table.
  {
    std::ofstream out(alone.dir() / "readings.dat", std::ios::binary);
    out << bytes_of(bin / "readings.dat");
  }
  const testing::CliResult with = run_cli({"pinyin", "--all", "--data", alone.path(), "行"});
  EXPECT_EQ(with.out, "xing/hang/heng\n");
  EXPECT_EQ(with.status, 0) << with.err;
}

}  // namespace
}  // namespace velquor
