// SPDX-License-Identifier: MIT
#include "dict/readin.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "lookup/lookup.h"
#include "tests/support/gbk_file.h"
#include "tests/support/unprivileged.h"

namespace velquor {
namespace {

using testing::encode_gbk;
using testing::make_field;
using testing::TempFile;

std::string in_quotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

TEST(Readin, ExactlyTheInterleavedStretch) {
  const TempFile file(encode_gbk(make_field(U"你ni3好hao3", U"中4国8")));
  const Tables t = readin(file.path());
  EXPECT_EQ(t.pytab.size(), 34354u);
  EXPECT_EQ(t.bhtab.size(), 34353u);
  EXPECT_EQ(t.pytab.substr(0, 9), U"你ni3好hao3");
  EXPECT_EQ(t.bhtab.substr(0, 4), U"中4国8");
}

TEST(Readin, PositionsAroundTheEndOfTheInterleavedStretch) {
  std::u32string field = make_field(U"", U"", U"尾9");
  field[68706] = U'末';  // position 68707 counted from 1: the last pinyin-table character
  field[68705] = U'双';  // position 68706: the last interleaved stroke-table character
  const TempFile file(encode_gbk(field));
  const Tables t = readin(file.path());
  ASSERT_EQ(t.pytab.size(), 34354u);
  ASSERT_EQ(t.bhtab.size(), 34355u);
  EXPECT_EQ(t.pytab.back(), U'末');
  EXPECT_EQ(t.bhtab.substr(34352), U"双尾9");
}

TEST(Readin, OneCharacterMoreGoesToTheEndOfTheStrokeTable) {
  const TempFile file(encode_gbk(make_field(U"", U"", U"8")));
  const Tables t = readin(file.path());
  EXPECT_EQ(t.pytab.size(), 34354u);
  ASSERT_EQ(t.bhtab.size(), 34354u);
  EXPECT_EQ(t.bhtab.back(), U'8');
}

TEST(Readin, QuotedFieldMayHoldCommasAndLineBreaks) {
  std::u32string field = make_field(U"", U"");
  field.replace(0, 5, U"a,\r\nb");  // positions 1..5: three in pytab, two in bhtab
  const TempFile file(in_quotes(encode_gbk(field)) + ",ignored\r\nmore");
  const Tables t = readin(file.path());
  EXPECT_EQ(t.pytab.substr(0, 3), U"a\rb");
  EXPECT_EQ(t.bhtab.substr(0, 2), U",\n");
  EXPECT_EQ(t.bhtab.size(), 34353u);
}

TEST(Readin, UnquotedFieldStopsAtTheFirstComma) {
  std::u32string field = make_field(U"", U"");
  field[100] = U',';
  const TempFile file(encode_gbk(field));
  try {
    readin(file.path());
    FAIL() << "a field cut to 100 characters must not load";
  } catch (const DataFileError& e) {
    EXPECT_EQ(e.reason(), "is too short: 100 characters, at least 68707 needed");
  }
}

TEST(Readin, TrailingBlanksOfAnUnquotedFieldAreDropped) {
  const std::u32string field = make_field(U"", U"", U"5");
  const TempFile padded(encode_gbk(field) + "   \t\r\n");
  EXPECT_EQ(readin(padded.path()).bhtab.back(), U'5');
  // The same field one character short, padded with blanks, is still short.
  const TempFile short_padded(encode_gbk(field.substr(0, 68706)) + "  ");
  EXPECT_THROW(readin(short_padded.path()), DataFileError);
}

TEST(Readin, BadBytesBecomeReplacementCharacters) {
  const std::string field = encode_gbk(make_field(U"", U""));
  // Replace the first character (U+0001, one byte) by an invalid byte: the length stays.
  const TempFile file("\xff" + field.substr(1));
  const Tables t = readin(file.path());
  EXPECT_EQ(t.pytab.front(), U'\uFFFD');
  EXPECT_EQ(t.pytab.size(), 34354u);
}

struct FailureCase {
  const char* name;
  std::string bytes;
  std::string reason;
};

TEST(Readin, FailuresNameThePathAndTheReason) {
  const std::string short_field = encode_gbk(make_field(U"", U"").substr(0, 68706));
  const FailureCase cases[] = {
      {"one character short", short_field, "is too short: 68706 characters, at least 68707 needed"},
      {"empty file", "", "holds no data: the file is empty or blank"},
      {"only blanks", "   \t ", "holds no data: the file is empty or blank"},
      {"two-byte characters count once", std::string(34353 * 2, '\xb0') + "\n",
       "is too short: 34353 characters, at least 68707 needed"},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TempFile file(c.bytes);
    try {
      readin(file.path());
      ADD_FAILURE() << "loaded";
    } catch (const DataFileError& e) {
      EXPECT_EQ(e.path(), file.path());
      EXPECT_EQ(e.reason(), c.reason);
      EXPECT_EQ(std::string(e.what()), file.path() + " " + c.reason);
    }
  }
}

TEST(Readin, QuoteNeverClosedRunsToTheEndOfTheFile) {
  const std::string field = encode_gbk(make_field(U"", U"", U"7"));
  const TempFile whole("\"" + field + "\r\n");
  const Tables t = readin(whole.path());
  EXPECT_EQ(t.bhtab.size(), 34354u + 2);  // the 7 and the line break after it
  EXPECT_EQ(t.bhtab.substr(34353), U"7\r\n");
  const TempFile cut("\"" + field.substr(0, 1000));
  EXPECT_THROW(readin(cut.path()), DataFileError);
}

TEST(Readin, BinaryGarbageIsCutShortAtItsFirstDelimiter) {
  std::string garbage;
  std::uint32_t state = 12345;
  for (int i = 0; i < 200000; ++i) {
    state = state * 1103515245 + 12345;
    garbage.push_back(static_cast<char>(state >> 24));
  }
  const TempFile file(garbage);
  try {
    readin(file.path());
    FAIL() << "garbage loaded";
  } catch (const DataFileError& e) {
    EXPECT_EQ(e.reason().rfind("is too short: ", 0), 0u) << e.reason();
  }
}

TEST(Readin, Utf8InsteadOfGbkLoadsWithReplacements) {
  // The format cannot tell the two apart: the three UTF-8 bytes of 你 decode as GBK to other
  // characters (one pair, then a lead byte that swallows the n), and the lookups still run over
  // whatever came out.
  std::string utf8;
  for (int i = 0; i < 30000; ++i) utf8 += "\xe4\xbd\xa0ni3";  // 你ni3 in UTF-8
  const TempFile file(utf8);
  const Tables t = readin(file.path());
  EXPECT_EQ(t.pytab.size(), 34354u);
  EXPECT_EQ(t.pytab.find(U'你'), std::u32string::npos);
  EXPECT_EQ(pyfingft(t, U"ni3"), U"");
  EXPECT_EQ(ftfindpy(t, U"你", {}), U"你");
}

TEST(Readin, MissingFile) {
  const TempFile file("");
  const std::string missing = (file.dir() / "absent.dat").string();
  try {
    readin(missing);
    FAIL() << "loaded";
  } catch (const DataFileError& e) {
    EXPECT_EQ(std::string(e.what()), missing + " cannot be opened: No such file or directory");
  }
}

TEST(Readin, DirectoryNamedDataDat) {
  const TempFile file("");
  try {
    readin(file.dir().string());
    FAIL() << "loaded";
  } catch (const DataFileError& e) {
    EXPECT_EQ(e.reason(), "is a directory, not a data file");
  }
}

TEST(Readin, ReadErrorIsReported) {
  // Opening works, reading fails (EIO at address 0): the read error is named, nothing loads.
  try {
    readin("/proc/self/mem");
    FAIL() << "loaded";
  } catch (const DataFileError& e) {
    EXPECT_EQ(e.reason(), "cannot be read: Input/output error");
  }
}

// What readin says of path: the reason it refuses the file, or "loaded".
std::string readin_outcome(const std::string& path) {
  try {
    readin(path);
    return "loaded";
  } catch (const DataFileError& e) {
    return e.reason();
  }
}

// The same, asked by the user nobody in a forked child: root reads any file, nobody only what
// the file's mode allows.
std::string readin_outcome_as_nobody(const std::string& path) {
  const testing::UserIds ids = testing::nobody();
  int channel[2];
  if (pipe(channel) != 0) return "no pipe";
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    const std::string outcome = testing::become(ids) ? readin_outcome(path) : "cannot become nobody";
    const ssize_t written = write(channel[1], outcome.data(), outcome.size());
    _exit(written == static_cast<ssize_t>(outcome.size()) ? 0 : 1);
  }
  close(channel[1]);
  std::string outcome;
  char buffer[256];
  for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;)
    outcome.append(buffer, static_cast<std::size_t>(n));
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child failed: " + outcome;
  return outcome;
}

TEST(Readin, UnreadableFile) {
  const TempFile file(encode_gbk(make_field(U"", U"")));
  ASSERT_EQ(chmod(file.path().c_str(), 0), 0);
  if (geteuid() != 0) {
    EXPECT_EQ(readin_outcome(file.path()), "cannot be opened: Permission denied");
    return;
  }
  // The folder is open to everyone, so only the file's own mode stands in nobody's way: with
  // read permission for all, nobody loads it.
  ASSERT_EQ(chmod(file.dir().c_str(), 0755), 0);
  ASSERT_EQ(chmod(file.path().c_str(), 0644), 0);
  EXPECT_EQ(readin_outcome_as_nobody(file.path()), "loaded");
  ASSERT_EQ(chmod(file.path().c_str(), 0), 0);
  EXPECT_EQ(readin_outcome_as_nobody(file.path()), "cannot be opened: Permission denied");
}

}  // namespace
}  // namespace velquor
