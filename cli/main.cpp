// SPDX-License-Identifier: MIT
// velquor-cli: the window's three lookups for scripts and large texts. Reads UTF-8 texts from
// its arguments or, line by line, from standard input, and writes one UTF-8 line per text.
// Every failure, whatever its kind, ends in main's one handler: one line on standard error and
// status 2.
#include <stdio.h>
#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "define.h"
#include "dict/definitions.h"
#include "dict/number.h"
#include "dict/readin.h"
#include "dict/utf8_text.h"
#include "dict/words.h"
#include "lookup/ftfindpy_words.h"
#include "lookup/lookup.h"
#include "options.h"
#include "search_query.h"
#include "utf8.h"

namespace velquor::cli {
namespace {

constexpr int kFoundNothing = 1;
constexpr int kError = 2;

// Standard input or output failed; the message says which and why.
class StreamError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

int fail(const char* message, const char* hint = "") {
  std::fprintf(stderr, "velquor-cli: %s%s\n", message, hint);
  return kError;
}

int fail(const std::string& message) { return fail(message.c_str()); }

// The message for a text that is not UTF-8: where it came from, and its bad byte counted from 0.
std::string not_utf8(const std::string& where, std::size_t bad) {
  return where + " is not valid UTF-8 (byte " + std::to_string(bad + 1) + ")";
}

// The one line for whatever was thrown. It builds no strings of its own, so it still works when
// memory has run out.
int fail_with_current_exception() {
  try {
    throw;
  } catch (const UsageError& e) {
    return fail(e.what(), "; see velquor-cli --help");
  } catch (const std::bad_alloc&) {
    return fail("out of memory");
  } catch (const DataFileError& e) {
    return fail(e.what());
  } catch (const StreamError& e) {
    return fail(e.what());
  } catch (const std::exception& e) {
    return fail("unexpected error: ", e.what());
  } catch (...) {
    return fail("unexpected error");
  }
}

// data.dat beside the real executable, wherever a link to it was called from.
std::string default_data_file() {
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  return ((error ? std::filesystem::path(".") : exe.parent_path()) / "data.dat").string();
}

// Standard output, buffered; a write that fails (a full disk, a closed pipe) stops the run.
class Output {
 public:
  void line(std::u32string_view text) {
    append_utf8(text, buffer_);
    buffer_.push_back('\n');
    if (buffer_.size() >= (1 << 16)) flush();
  }
  void text(std::string_view utf8) {
    buffer_ += utf8;
    if (buffer_.size() >= (1 << 16)) flush();
  }
  void flush() {
    const bool written = std::fwrite(buffer_.data(), 1, buffer_.size(), stdout) == buffer_.size();
    buffer_.clear();
    if (!written || std::fflush(stdout) != 0) {
      throw StreamError(std::string("cannot write to standard output: ") + std::strerror(errno));
    }
  }

 private:
  std::string buffer_;
};

// Standard input, one line at a time: memory stays bounded by the longest line.
class LineReader {
 public:
  ~LineReader() { std::free(line_); }
  // The next line without its line end (LF or CR LF), or nothing at the end of the input. The
  // byte-order mark some editors put at the very start of a file is no part of the first line.
  std::optional<std::string_view> next() {
    errno = 0;
    const ssize_t n = getline(&line_, &capacity_, stdin);
    if (n < 0) {
      if (std::feof(stdin) && !std::ferror(stdin)) return std::nullopt;
      // A line too long for memory: glibc's getline may set neither the end nor the error flag.
      if (errno == ENOMEM) throw std::bad_alloc();
      throw StreamError(std::string("cannot read standard input: ") + std::strerror(errno));
    }
    std::string_view bytes(line_, static_cast<std::size_t>(n));
    skipped_ = number_++ == 0 && bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    bytes.remove_prefix(skipped_);
    if (bytes.ends_with('\n')) bytes.remove_suffix(1);
    if (bytes.ends_with('\r')) bytes.remove_suffix(1);
    return bytes;
  }
  unsigned long number() const { return number_; }
  // The bytes of the line in front of what next() returned: 3 after a byte-order mark, else 0.
  std::size_t skipped() const { return skipped_; }

 private:
  char* line_ = nullptr;
  std::size_t skipped_ = 0;
  std::size_t capacity_ = 0;
  unsigned long number_ = 0;
};

class Answerer {
 public:
  Answerer(const Tables& tables, const WordTable& words, const Options& options)
      : t_(tables), w_(words), o_(options) {}
  std::u32string operator()(std::u32string_view text) {
    switch (o_.command) {
      case Command::Search: {
        std::u32string found = pyfingft(t_, search_query(text));
        if (found.empty()) found_nothing_ = true;
        return found;
      }
      case Command::Pinyin:
        return o_.words ? ftfindpy_words(t_, w_, text, o_.convert) : ftfindpy(t_, text, o_.convert);
      default:
        return o_.total_alone ? number_text(stroke_total(t_, text)) : ftbh(t_, text, o_.count);
    }
  }
  bool found_nothing() const { return found_nothing_; }

 private:
  const Tables& t_;
  const WordTable& w_;
  const Options& o_;
  bool found_nothing_ = false;
};

// Gives every text, from the arguments or else line by line from standard input, to answer,
// decoded; stops with status 2 at the first text that is not UTF-8.
template <typename Answer>
int for_each_text(const Options& options, Output& out, Answer answer) {
  std::u32string text;
  if (!options.texts.empty()) {
    for (std::size_t i = 0; i < options.texts.size(); ++i) {
      if (const auto bad = decode_utf8(options.texts[i], text)) {
        out.flush();
        return fail(not_utf8("argument " + std::to_string(i + 1), *bad));
      }
      answer(text);
    }
  } else {
    LineReader in;
    while (const std::optional<std::string_view> bytes = in.next()) {
      if (const auto bad = decode_utf8(*bytes, text)) {
        out.flush();
        return fail(not_utf8("standard input line " + std::to_string(in.number()), in.skipped() + *bad));
      }
      answer(text);
    }
  }
  out.flush();
  return 0;
}

// define reads only the definitions table, from the data file's folder.
int run_define(const Options& options, const std::string& data_file) {
  const DefinitionTable table =
      load_definitions((std::filesystem::path(data_file).parent_path() / "definitions.dat").string());
  DefineAnswerer define(table, options);
  Output out;
  const int status = for_each_text(options, out, [&](const std::u32string& query) {
    const std::string answer = define(query);
    if (answer.empty()) {
      out.flush();
      std::fprintf(stderr, "velquor-cli: no entry for '%s'\n", text_to_utf8(query).c_str());
    }
    out.text(answer);
  });
  if (status != 0) return status;
  return define.found_nothing() ? kFoundNothing : 0;
}

int run(const Options& options) {
  const std::string data_file = options.data_file.empty() ? default_data_file() : options.data_file;
  if (options.command == Command::Define) return run_define(options, data_file);
  const Tables tables = readin(data_file);
  // The words table is read only for word-aware conversion, from the data file's folder.
  const WordTable words =
      options.words ? load_words((std::filesystem::path(data_file).parent_path() / "words.dat").string())
                    : WordTable();
  Answerer answer(tables, words, options);
  Output out;
  const int status = for_each_text(options, out, [&](const std::u32string& text) { out.line(answer(text)); });
  if (status != 0) return status;
  return answer.found_nothing() ? kFoundNothing : 0;
}

int run_command_line(const std::vector<std::string>& args) {
  const Options options = parse_options(args);
  if (options.command == Command::Help || options.command == Command::Version) {
    Output out;
    out.text(options.command == Command::Help ? std::string(kUsage)
                                              : std::string("velquor-cli ") + VELQUOR_VERSION + "\n");
    out.flush();
    return 0;
  }
  return run(options);
}

}  // namespace
}  // namespace velquor::cli

int main(int argc, char* argv[]) {
  try {
    return velquor::cli::run_command_line(std::vector<std::string>(argv + 1, argv + argc));
  } catch (...) {
    return velquor::cli::fail_with_current_exception();
  }
}
