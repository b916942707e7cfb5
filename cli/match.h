// SPDX-License-Identifier: MIT
// velquor-cli match: a filter like grep, whose pattern is pinyin as a user types it
// (lookup/pinyin_match.h). It prints the lines of its FILEs, or of standard input, that hold a
// run of characters read as the query.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "line_input.h"
#include "lookup/pinyin_match.h"
#include "options.h"

namespace velquor::cli {

// One source's lines, each given whole as its bytes without the line end; the output of the
// matching ones is appended to out.
class LineMatcher {
 public:
  // Throws UsageError when the query cannot be read as pinyin. color: mark the matches.
  LineMatcher(const ReadingIndex& index, std::u32string_view query, const Options& o, bool color);

  // A new source: its name starts each line of output when label is set ("FILE:"); encoding, as
  // iconv names it, or empty for UTF-8.
  void start(std::optional<std::string> label, const std::string& encoding);
  // One line: whether it matched. A line that is not text in the source's encoding never matches.
  bool line(std::string_view bytes, std::string& out);
  // Lines of the current source that were not text in its encoding.
  std::size_t lines_not_text() const { return not_text_; }

 private:
  void write_label(std::string& out) const;
  void write_run(std::u32string_view run, std::string& out) const;  // a match, coloured or not

  PinyinQuery query_;
  bool only_matching_;
  bool color_;
  std::optional<std::string> label_;
  std::optional<ToUtf8> convert_;
  std::string encoding_;
  std::string utf8_;
  std::u32string text_;
  std::size_t not_text_ = 0;
  bool first_line_ = true;
};

// Where run_match's output and messages go: out gets the output's bytes, complain one message
// for standard error (without the program's name).
struct MatchOutput {
  std::function<void(std::string_view)> out;
  std::function<void(const std::string&)> complain;
};

// Runs match over options.texts[1...] (standard input when there are none; "-" names it too).
// A FILE that cannot be opened or read is named in a message and the others are still read.
// Returns the exit status: 0 when some line matched, 1 when none did, 2 when a FILE could not
// be read.
int run_match(const ReadingIndex& index, std::u32string_view query, const Options& options, bool color,
              const MatchOutput& output);

}  // namespace velquor::cli
