// SPDX-License-Identifier: MIT
// velquor-cli: the window's three lookups for scripts and large texts. Reads UTF-8 texts from
// its arguments or, line by line, from standard input, and writes one UTF-8 line per text.
#include <stdio.h>
#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "dict/readin.h"
#include "dict/words.h"
#include "lookup/ftfindpy_words.h"
#include "lookup/lookup.h"
#include "options.h"
#include "utf8.h"

namespace velquor::cli {
namespace {

constexpr int kFoundNothing = 1;
constexpr int kError = 2;

int fail(const std::string& message) {
  std::fprintf(stderr, "velquor-cli: %s\n", message.c_str());
  return kError;
}

// data.dat beside the real executable, wherever a link to it was called from.
std::string default_data_file() {
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  return ((error ? std::filesystem::path(".") : exe.parent_path()) / "data.dat").string();
}

class Output {
 public:
  ~Output() { flush(); }
  void line(std::u32string_view text) {
    append_utf8(text, buffer_);
    buffer_.push_back('\n');
    if (buffer_.size() >= (1 << 16)) flush();
  }
  bool flush() {
    if (!buffer_.empty() && std::fwrite(buffer_.data(), 1, buffer_.size(), stdout) != buffer_.size()) {
      failed_ = true;
    }
    buffer_.clear();
    return std::fflush(stdout) == 0 && !failed_;
  }

 private:
  std::string buffer_;
  bool failed_ = false;
};

class Answerer {
 public:
  Answerer(const Tables& tables, const WordTable& words, const Options& options)
      : t_(tables), w_(words), o_(options) {}
  std::u32string operator()(std::u32string_view text) {
    switch (o_.command) {
      case Command::Search: {
        std::u32string found = pyfingft(t_, text);
        if (found.empty()) found_nothing_ = true;
        return found;
      }
      case Command::Pinyin:
        return o_.words ? ftfindpy_words(t_, w_, text, o_.convert) : ftfindpy(t_, text, o_.convert);
      default:
        return ftbh(t_, text, o_.count);
    }
  }
  bool found_nothing() const { return found_nothing_; }

 private:
  const Tables& t_;
  const WordTable& w_;
  const Options& o_;
  bool found_nothing_ = false;
};

int run(const Options& options) {
  const std::string data_file = options.data_file.empty() ? default_data_file() : options.data_file;
  const Tables tables = readin(data_file);
  // The words table is read only for word-aware conversion, from the data file's folder.
  const WordTable words =
      options.words ? load_words((std::filesystem::path(data_file).parent_path() / "words.dat").string())
                    : WordTable();
  Answerer answer(tables, words, options);
  Output out;
  std::u32string text;
  if (!options.texts.empty()) {
    for (std::size_t i = 0; i < options.texts.size(); ++i) {
      if (decode_utf8(options.texts[i], text)) {
        out.flush();
        return fail("argument " + std::to_string(i + 1) + " is not valid UTF-8");
      }
      out.line(answer(text));
    }
  } else {
    // One line at a time: memory stays bounded by the longest line.
    char* line = nullptr;
    std::size_t capacity = 0;
    unsigned long number = 0;
    for (ssize_t n; (n = getline(&line, &capacity, stdin)) >= 0;) {
      ++number;
      std::string_view bytes(line, static_cast<std::size_t>(n));
      if (!bytes.empty() && bytes.back() == '\n') bytes.remove_suffix(1);
      if (!bytes.empty() && bytes.back() == '\r') bytes.remove_suffix(1);
      if (const auto bad = decode_utf8(bytes, text)) {
        std::free(line);
        out.flush();
        return fail("standard input line " + std::to_string(number) + " is not valid UTF-8 (byte " +
                    std::to_string(*bad + 1) + ")");
      }
      out.line(answer(text));
    }
    const bool read_failed = std::ferror(stdin);
    std::free(line);
    if (read_failed) return fail(std::string("cannot read standard input: ") + std::strerror(errno));
  }
  if (!out.flush()) return fail(std::string("cannot write the answers: ") + std::strerror(errno));
  return answer.found_nothing() ? kFoundNothing : 0;
}

}  // namespace
}  // namespace velquor::cli

int main(int argc, char* argv[]) {
  using namespace velquor::cli;
  Options options;
  try {
    options = parse_options(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const UsageError& e) {
    return fail(std::string(e.what()) + "; see velquor-cli --help");
  }
  if (options.command == Command::Help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (options.command == Command::Version) {
    std::printf("velquor-cli %s\n", VELQUOR_VERSION);
    return 0;
  }
  try {
    return run(options);
  } catch (const velquor::DataFileError& e) {
    return fail(e.what());
  }
}
