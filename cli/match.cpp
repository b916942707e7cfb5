// SPDX-License-Identifier: MIT
#include "match.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "utf8.h"

namespace velquor::cli {

namespace {

// grep's default colours: a match bold red, a file name magenta, the separator after it cyan;
// each closed with "erase to the end of the line", as grep does, so a background colour never
// runs on.
constexpr std::string_view kMatchColor = "\x1b[01;31m\x1b[K", kNameColor = "\x1b[35m\x1b[K",
                           kSeparatorColor = "\x1b[36m\x1b[K", kColorEnd = "\x1b[m\x1b[K";

// The UTF-8 byte order mark. line() strips it only from the first line of a source read without a
// converter, so it is neither matched against nor echoed.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The query is held as code points, so it is encoded back to UTF-8 to be quoted in the error
// message.
std::string query_text(std::u32string_view query) {
  std::string utf8;
  append_utf8(query, utf8);
  return utf8;
}

// The query is compiled once for the whole run. A query that cannot be read becomes a UsageError,
// so it is reported as a usage problem, the same as a bad option.
PinyinQuery compiled(const ReadingIndex& index, std::u32string_view query) {
  std::optional<PinyinQuery> q = PinyinQuery::compile(index, query);
  if (!q) {
    throw UsageError("cannot read '" + query_text(query) +
                     "' as pinyin (whole syllables or their first letters, tone digits 1-5 or tone marks)");
  }
  // The compiled query is moved out of the optional rather than copied.
  return std::move(*q);
}

}  // namespace

// query_ is compiled in the initializer list, so a bad query throws before any source is opened.
// Only the only-matching flag is taken from the options.
LineMatcher::LineMatcher(const ReadingIndex& index, std::u32string_view query, const Options& o, bool color)
    : query_(compiled(index, query)), only_matching_(o.only_matching), color_(color) {}

// Must be called before the first line of each source. It resets the per-source state: the label,
// a fresh converter for a non-empty encoding (none for UTF-8), the count of lines that are not
// text, and the flag that lets the byte order mark be stripped again.
void LineMatcher::start(std::optional<std::string> label, const std::string& encoding) {
  label_ = std::move(label);
  encoding_ = encoding;
  convert_.reset();
  if (!encoding.empty()) convert_.emplace(encoding);
  not_text_ = 0;
  first_line_ = true;
}

// Writes "NAME:" only when start() was given a label. With colour, the name and the colon each get
// their own colour, and each is closed by kColorEnd.
void LineMatcher::write_label(std::string& out) const {
  if (!label_) return;
  if (color_) {
    out += kNameColor;
    out += *label_;
    out += kColorEnd;
    out += kSeparatorColor;
    out += ':';
    out += kColorEnd;
  } else {
    out += *label_;
    out += ':';
  }
}

// Each run gets its own colour start and end, so the text between runs stays uncoloured.
void LineMatcher::write_run(std::u32string_view run, std::string& out) const {
  if (color_) out += kMatchColor;
  append_utf8(run, out);
  if (color_) out += kColorEnd;
}

bool LineMatcher::line(std::string_view bytes, std::string& out) {
  // Only a source without a converter loses a byte order mark, and only on its first line.
  if (first_line_ && !convert_ && bytes.starts_with(kByteOrderMark))
    bytes.remove_prefix(kByteOrderMark.size());
  // Cleared before any early return below, so a rejected first line still ends the chance to strip
  // the mark.
  first_line_ = false;
  std::string_view utf8 = bytes;
  if (convert_) {
    utf8_.clear();
    std::size_t bad = 0;
    // convert returns how many bytes it used. Getting nullopt or fewer bytes than the line holds
    // means part of the line could not be converted.
    const std::optional<std::size_t> used = convert_->convert(bytes, utf8_, bad);
    if (!used || *used < bytes.size()) {
      // Replacing the converter drops any state the failed line left in it, so the next line
      // starts clean.
      convert_.emplace(encoding_);  // a fresh converter, without the failed line's state
      ++not_text_;
      return false;
    }
    utf8 = utf8_;
  }
  // A true result means the bytes are not valid UTF-8, the same as in separator_text. Such a line
  // is counted in not_text_ and never matches.
  if (decode_utf8(utf8, text_)) {
    ++not_text_;
    return false;
  }
  // matches() decides whether the line is printed. find() is used only afterwards, to locate the
  // runs to print or colour.
  if (!query_.matches(text_)) return false;

  const std::u32string_view text = text_;
  if (only_matching_) {
    // Each search starts where the previous run ended, so runs never overlap. Every run gets its
    // own output line with its own label, as grep -o does.
    for (auto span = query_.find(text); span; span = query_.find(text, span->end)) {
      write_label(out);
      write_run(text.substr(span->begin, span->end - span->begin), out);
      out += '\n';
    }
    return true;
  }
  write_label(out);
  if (!color_) {
    // Without colour, the line is echoed as its UTF-8 bytes (the converted ones when an encoding
    // is set), not re-encoded from the decoded text.
    out += utf8;
  } else {
    // at is the index just past the last run written, and the text before each run is written
    // plain. For example, runs [2,4) and [6,7) in a nine-character line write 0–2, the run, 4–6,
    // the run, then 7–9.
    std::size_t at = 0;
    for (auto span = query_.find(text); span; span = query_.find(text, span->end)) {
      append_utf8(text.substr(at, span->begin - at), out);
      write_run(text.substr(span->begin, span->end - span->begin), out);
      at = span->end;
    }
    append_utf8(text.substr(at), out);
  }
  out += '\n';
  return true;
}

namespace {

// A source's lines, read a block at a time with read(2); the last line needs no line end.
// Returns the error number when reading failed, 0 otherwise.
int for_each_line(int fd, LineMatcher& matcher, bool& matched, const MatchOutput& output) {
  // A 64 KiB read buffer. line carries a line that is not yet ended from one block into the next.
  std::string block(1 << 16, '\0');
  std::string line, out;
  for (;;) {
    const ssize_t n = ::read(fd, block.data(), block.size());
    if (n < 0) {
      // A read interrupted by a signal is retried. Any other error stops reading this source, and
      // its error number is returned to the caller.
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) break;
    std::string_view rest(block.data(), static_cast<std::size_t>(n));
    // Each '\n' ends one line, and rest then moves past it. Only '\n' splits lines, so a '\r'
    // before it stays in the line's bytes.
    for (std::size_t end; (end = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(end + 1)) {
      std::string_view whole = rest.substr(0, end);
      // When a line straddles blocks, its start is already in line and the rest is appended to it,
      // so the matcher always sees the line whole.
      if (!line.empty()) whole = line.append(whole);  // the line began in an earlier block
      matched |= matcher.line(whole, out);
      line.clear();
      // Output is passed on whenever it reaches 64 KiB, so the output of a long input is not all
      // held at once.
      if (out.size() >= (1 << 16)) {
        output.out(out);
        out.clear();
      }
    }
    // The text after the last '\n' of the block waits for the rest of its line.
    line.append(rest);
  }
  // A last line without a line end is still matched. A source ending in '\n' leaves line empty,
  // which gives no extra line.
  if (!line.empty()) matched |= matcher.line(line, out);
  output.out(out);
  return 0;
}

}  // namespace

int run_match(const ReadingIndex& index, std::u32string_view query, const Options& options, bool color,
              const MatchOutput& output) {
  LineMatcher matcher(index, query, options, color);
  // texts[0] is the QUERY (parse_options insists on it for match) and the FILEs follow it. With no
  // FILEs, standard input is read.
  std::vector<std::string> files(options.texts.begin() + 1, options.texts.end());
  if (files.empty()) files.push_back("-");
  // As in grep, lines are labelled only when there are two or more sources.
  const bool labelled = files.size() > 1;
  bool matched = false, failed = false;
  for (const std::string& file : files) {
    const bool standard_input = file == "-";
    // "-" is labelled and named in messages as "(standard input)".
    const std::string name = standard_input ? "(standard input)" : file;
    // Standard input is used as it is and never closed. O_CLOEXEC keeps an opened file from being
    // inherited by child processes.
    const int fd = standard_input ? STDIN_FILENO : ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    // A failed open keeps its errno for the message below. That FILE is skipped, but the loop
    // still reads the others.
    int error = fd < 0 ? errno : 0;
    if (fd >= 0) {
      matcher.start(labelled ? std::optional<std::string>(name) : std::nullopt, options.encoding);
      error = for_each_line(fd, matcher, matched, output);
      if (!standard_input) ::close(fd);
      // Reported once per source, after its lines, e.g. "a.txt: 3 lines not valid GB18030 were not
      // searched" or "1 line not valid UTF-8 was not searched".
      if (const std::size_t bad = matcher.lines_not_text(); bad > 0) {
        const std::string encoding = options.encoding.empty() ? std::string("UTF-8") : options.encoding;
        output.complain(name + ": " + std::to_string(bad) + (bad == 1 ? " line" : " lines") + " not valid " +
                        encoding + (bad == 1 ? " was" : " were") + " not searched");
      }
    }
    if (error != 0) {
      output.complain(name + ": " + std::strerror(error));
      failed = true;
    }
  }
  // An unreadable FILE gives 2 even when other FILEs matched. Otherwise the status is 0 for any
  // match and 1 for none.
  return failed ? 2 : matched ? 0 : 1;
}

}  // namespace velquor::cli
