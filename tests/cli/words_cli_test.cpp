// SPDX-License-Identifier: MIT
// velquor-cli pinyin --words and --marks, run as a program.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dict/words_writer.h"
#include "tests/support/gbk_file.h"

// Passed to posix_spawn below so the child starts with the same environment as the test process.
extern char** environ;

namespace velquor {
namespace {

// What the child left behind: its standard output, its standard error and its exit code. The
// status stays -1 when the child did not exit normally, for example when a signal ended it.
struct Result {
  std::string out;
  std::string err;
  int status = -1;
};

// Reads in binary so bytes such as a carriage return come back unchanged. A file that cannot be
// opened yields an empty string.
std::string slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs velquor-cli with args; standard input, output and error go through files in a fresh folder.
Result run(std::vector<std::string> args, const std::string& input = "") {
  // The input is written to a file in a fresh folder. The output and error files are placed in
  // that same folder, so one run's files never mix with another's.
  const testing::TempFile in(input, "stdin.txt");
  const std::string out = (in.dir() / "stdout.txt").string(), err = (in.dir() / "stderr.txt").string();
  // These actions act only in the child, before the program starts. They replace descriptors 0, 1
  // and 2 with the three files, so the test's own streams are never touched.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in.path().c_str(), O_RDONLY, 0);
  // O_TRUNC keeps each output file holding only this run's bytes.
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // argv[0] is the same path that is executed.
  args.insert(args.begin(), VELQUOR_CLI);
  std::vector<char*> argv;
  // The pointers point into the strings in args, which this function owns by value. Nothing is
  // inserted into args after this loop, so the pointers stay valid through the spawn.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  Result r;
  EXPECT_EQ(posix_spawn(&pid, VELQUOR_CLI, &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  // Waiting first means both output files are complete before they are read.
  waitpid(pid, &status, 0);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = slurp(out);
  r.err = slurp(err);
  return r;
}

// One run of the program: the arguments after the executable, the text fed on standard input, and
// the exact standard output expected.
struct Case {
  const char* name;
  std::vector<std::string> args;
  std::string input;
  std::string out;
};

// Over the shipped data.dat and words.dat, beside the executable.
TEST(CliWords, Cases) {
  // An empty input means standard input is an empty file, so only the arguments are converted. For
  // example, 银行 reads "yin xing" character by character by default, and "yin hang" once --words
  // looks it up as a word.
  const Case cases[] = {
      {"per character by default", {"pinyin", "银行"}, "", "yin xing\n"},
      {"words",
       {"pinyin", "--words", "音乐", "重庆", "土地", "银行"},
       "",
       "yin yue\nchong qing\ntu di\nyin hang\n"},
      {"words in traditional text", {"pinyin", "--words", "銀行"}, "", "yin hang\n"},
      {"words with tones", {"pinyin", "--words", "--tones", "银行"}, "", "yin2 hang2\n"},
      {"words run together", {"pinyin", "--no-sep", "--words", "银行"}, "", "yinhang\n"},
      {"words run together, an apostrophe before a, o or e",
       {"pinyin", "--no-sep", "--words", "西安", "天安门", "皮袄"},
       "",
       "xi'an\ntian'anmen\npi'ao\n"},
      {"words run together with marks", {"pinyin", "--no-sep", "--words", "--marks", "西安"}, "", "xī'ān\n"},
      {"words with a separator", {"pinyin", "--words", "--sep=-", "银行"}, "", "yin-hang\n"},
      {"words from standard input", {"pinyin", "--words"}, "银行\r\n音乐\n", "yin hang\nyin yue\n"},
      {"an argument that holds a line feed is one text",
       {"pinyin", "--words", "银\n行", "好"},
       "",
       "yin \n xing\nhao\n"},
      {"a carriage return left at a line's end stays on its line",
       {"pinyin", "--words"},
       "银\r\r\n行\n",
       "yin \r\nxing\n"},
      {"marks, per character", {"pinyin", "--marks", "你好"}, "", "nǐ hǎo\n"},
      {"marks with ü", {"pinyin", "--marks", "绿"}, "", "lǜ\n"},
      {"marks win over tones", {"pinyin", "--tones", "--marks", "你好"}, "", "nǐ hǎo\n"},
      {"marks with words", {"pinyin", "--words", "--marks", "银行"}, "", "yín háng\n"},
      {"marks with words and a neutral tone", {"pinyin", "--marks", "--words", "东西"}, "", "dōng xi\n"},
      {"reduplicated kinship terms and the like keep their heard neutral tone",
       {"pinyin", "--marks", "--words", "爸爸", "妈妈", "谢谢", "星星"},
       "",
       "bà ba\nmā ma\nxiè xie\nxīng xing\n"},
      {"a user-perceived character is one piece",
       {"pinyin", "--words", "银行👍🏽"},
       "",
       "yin hang 👍🏽\n"},
      {"a person's name in running text",
       {"pinyin", "--words", "--marks", "单老师来了", "我和曾小贤是同事", "他曾经说过"},
       "",
       "shàn lǎo shī lái le\nwǒ hé zēng xiǎo xián shì tóng shì\ntā céng jīng shuō guò\n"},
      {"no name per character",
       {"pinyin", "--marks"},
       "单老师来了\n我和曾小贤是同事\n",
       "dān lǎo shī lái le\nwǒ hé céng xiǎo xián shì tóng shì\n"},
  };
  // Each case must give exactly its expected output, status 0 and nothing on standard error.
  // SCOPED_TRACE puts the case's name on any failure.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result r = run(c.args, c.input);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
  }
}

// Only checks that both option names appear somewhere in the help text; the status and standard
// error are not checked.
TEST(CliWords, HelpNamesTheOptions) {
  const Result help = run({"--help"});
  EXPECT_NE(help.out.find("--words"), std::string::npos);
  EXPECT_NE(help.out.find("--marks"), std::string::npos);
}

// A folder with data.dat and, optionally, a words.dat beside it.
class DataFolder {
 public:
  // Copies the shipped data.dat into a fresh folder, so a test controls exactly what lies beside
  // it. With words null, no words.dat is written at all.
  explicit DataFolder(const std::string* words)
      : data_(slurp(std::filesystem::path(VELQUOR_CLI).parent_path() / "data.dat")) {
    if (words) std::ofstream(data_.dir() / "words.dat", std::ios::binary) << *words;
  }
  std::string data() const { return data_.path(); }
  // The path where words.dat is or would be. It is used in the expected messages even when the
  // file was never written.
  std::string words() const { return (data_.dir() / "words.dat").string(); }

 private:
  testing::TempFile data_;
};

// Without --words, a folder with no words.dat still converts per character. The table is only
// required once --words is given.
TEST(CliWords, WordsTableIsReadOnlyWhenAskedFor) {
  const DataFolder without(nullptr);
  const Result plain = run({"pinyin", "--data", without.data(), "银行"});
  EXPECT_EQ(plain.out, "yin xing\n");
  EXPECT_EQ(plain.status, 0);

  // These 25 bytes are fewer than the 32-byte header, which the expected message below states.
  const std::string damaged = "VQWORDS1 and nothing more";
  const DataFolder with_damaged(&damaged);
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::string message;
  } errors[] = {
      {"no words.dat beside the data file",
       {"pinyin", "--words", "--data", without.data(), "银行"},
       "velquor-cli: " + without.words() + " cannot be opened: No such file or directory\n"},
      {"damaged words.dat",
       {"pinyin", "--data", with_damaged.data(), "--words", "银行"},
       "velquor-cli: " + with_damaged.words() +
           " is not a valid words table: it has 25 bytes, fewer than its header's 32\n"},
      {"--words takes no value",
       {"pinyin", "--words=yes", "银行"},
       "velquor-cli: option --words takes no value; see velquor-cli --help\n"},
      {"--marks only for pinyin",
       {"strokes", "--marks", "中"},
       "velquor-cli: unknown option '--marks' for strokes; see velquor-cli --help\n"},
      {"--words only for pinyin",
       {"search", "--words", "ni"},
       "velquor-cli: unknown option '--words' for search; see velquor-cli --help\n"},
  };
  // Every error must print exactly its one message, print nothing on standard output, and exit
  // with status 2.
  for (const auto& e : errors) {
    SCOPED_TRACE(e.name);
    const Result r = run(e.args);
    EXPECT_EQ(r.err, e.message);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.status, 2);
  }
}

// The shipped words table beside a polyphone model that is absent, changed, cut or grown: one line
// naming the model, status 2, no readings.
TEST(CliWords, DamagedModelIsRefused) {
  const std::filesystem::path shipped = std::filesystem::path(VELQUOR_CLI).parent_path();
  const std::string words = slurp(shipped / "words.dat");
  const std::string model = slurp(shipped / "polyphone-model.dat");
  // ASSERT rather than EXPECT, so the index size() - 2 used below is valid before it is touched.
  ASSERT_GT(model.size(), 100u);
  std::string changed = model;
  // Swaps the second-to-last byte between '1' and '2', and turns any other value into '1'. The
  // byte therefore always differs from the shipped one.
  changed[model.size() - 2] = changed[model.size() - 2] == '1' ? '2' : '1';
  // Each of these changes the length by exactly one byte: one loses the last byte, the other gains
  // a line feed.
  const std::string cut = model.substr(0, model.size() - 1), grown = model + "\n";
  const std::string invalid = " is not a valid polyphone model: ";
  const struct {
    const char* name;
    const std::string* bytes;  // null: no model file
    std::string reason;
  } cases[] = {
      {"absent", nullptr, " cannot be opened: No such file or directory\n"},
      {"a byte changed", &changed,
       invalid + "its checksum does not match its contents (the file was changed)\n"},
      {"cut", &cut, invalid + "it is cut or grown: "},
      {"grown", &grown, invalid + "it is cut or grown: "},
  };
  // Each case gets a fresh folder holding the shipped words table. A model file is written only
  // when bytes is non-null, so "absent" leaves none.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const DataFolder folder(&words);
    const std::string path =
        (std::filesystem::path(folder.data()).parent_path() / "polyphone-model.dat").string();
    if (c.bytes) std::ofstream(path, std::ios::binary) << *c.bytes;
    const Result r = run({"pinyin", "--words", "--data", folder.data(), "银行"});
    // rfind at position 0 tests that the message starts with the expected text. For the cut and
    // grown cases, only the start of the reason is fixed.
    EXPECT_EQ(r.err.rfind("velquor-cli: " + path + c.reason, 0), 0u) << r.err;
    // The only line feed is the last character, so the error is exactly one line.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.status, 2);
  }
}

// A words table changed, cut or grown by one byte is refused with one line naming it, status 2;
// the same table intact reads 银行 as a word.
TEST(CliWords, DamagedWordsTableIsRefused) {
  // A one-entry table built in the test. Its bytes are known, so single bytes can be changed
  // below.
  const std::string good = write_words_table({{U"银行", "yin2hang2", 100}}, 1000);
  const DataFolder intact(&good);
  // Word-aware conversion reads the polyphone model beside the words table: the shipped one.
  std::ofstream(std::filesystem::path(intact.data()).parent_path() / "polyphone-model.dat", std::ios::binary)
      << slurp(std::filesystem::path(VELQUOR_CLI).parent_path() / "polyphone-model.dat");
  // The intact copy must read 银行 as a word before its damaged copies are tried.
  const Result read = run({"pinyin", "--words", "--data", intact.data(), "银行"});
  EXPECT_EQ(read.out, "yin hang\n");
  EXPECT_EQ(read.status, 0);

  std::string changed = good;
  changed[good.size() - 3] = 'x';  // a letter of the reading
  const struct {
    const char* name;
    std::string bytes;
    std::string fault;
  } cases[] = {
      {"one byte changed", changed, "its checksum does not match its contents"},
      {"one byte cut", good.substr(0, good.size() - 1), "it is cut or grown"},
      {"one byte grown", good + '\n', "it is cut or grown"},
  };
  // No polyphone model is copied into these folders. The expected words-table message therefore
  // shows that the table is refused before any model is looked for.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const DataFolder folder(&c.bytes);
    const Result r = run({"pinyin", "--words", "--data", folder.data(), "银行"});
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.status, 2);
    // Only the start of the message is fixed, ending with the fault's wording.
    EXPECT_EQ(r.err.rfind("velquor-cli: " + folder.words() + " is not a valid words table: " + c.fault, 0),
              0u)
        << r.err;
    // One line: the first line feed is the message's last character.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line";
  }
}

}  // namespace
}  // namespace velquor
