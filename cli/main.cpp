// SPDX-License-Identifier: MIT
// velquor-cli: the window's three lookups for scripts and large texts. Reads texts (UTF-8, or the
// encoding --encoding names) from its arguments or, line by line, from standard input, and
// writes one UTF-8 line per text; a line of standard input is read and answered a block at a
// time, so memory does not grow with its length.
// Every failure, whatever its kind, ends in main's one handler: one line on standard error and
// status 2.
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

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
#include "dict/readings_table.h"
#include "dict/user_words.h"
#include "dict/utf8_text.h"
#include "dict/words.h"
#include "line_answer.h"
#include "line_input.h"
#include "lookup/every_reading.h"
#include "lookup/pinyin_match.h"
#include "lookup/polyphone_model.h"
#include "lookup/sound_search.h"
#include "match.h"
#include "options.h"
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
  } catch (const InputError& e) {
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
  // The room is taken once: a buffer grown as it fills is copied each time it grows, and its new
  // pages are each a fault.
  Output() { buffer_.reserve(kBuffered + kBuffered / 4); }
  void piece(std::u32string_view text) {
    append_utf8(text, buffer_);
    if (buffer_.size() >= kBuffered) flush();
  }
  void end_line() { piece(U"\n"); }
  void text(std::string_view utf8) {
    if (utf8.size() >= kBuffered) {  // a long part (a JSON document) goes out without a copy
      flush();
      if (!written(utf8)) fail();
      return;
    }
    buffer_ += utf8;
    if (buffer_.size() >= kBuffered) flush();
  }
  void flush() {
    const bool ok = written(buffer_);
    buffer_.clear();
    if (!ok) fail();
  }

 private:
  static constexpr std::size_t kBuffered = 1 << 16;
  static bool written(std::string_view bytes) {
    return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() && std::fflush(stdout) == 0;
  }
  [[noreturn]] static void fail() {
    throw StreamError(std::string("cannot write to standard output: ") + std::strerror(errno));
  }
  std::string buffer_;
};

// Reads standard input with read(2): the line reader does its own buffering.
std::size_t read_standard_input(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t n = ::read(STDIN_FILENO, buffer, size);
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EINTR) throw StreamError(std::string("cannot read standard input: ") + std::strerror(errno));
  }
}

// A text given as an argument, decoded from UTF-8 or converted from the named encoding.
std::u32string argument_text(const std::string& bytes, std::size_t number, const std::string& encoding) {
  const std::string where = "argument " + std::to_string(number);
  std::string utf8;
  if (!encoding.empty()) {
    ToUtf8 convert(encoding);
    std::size_t bad = 0;
    const std::optional<std::size_t> used = convert.convert(bytes, utf8, bad);
    if (!used || *used < bytes.size()) {
      throw InputError(where + " is not valid " + encoding + " (byte " +
                       std::to_string((used ? *used : bad) + 1) + ")");
    }
  }
  std::u32string text;
  if (const auto bad = decode_utf8(encoding.empty() ? bytes : utf8, text)) {
    throw InputError(where + " is not valid UTF-8 (byte " + std::to_string(*bad + 1) + ")" +
                     (encoding.empty() ? kEncodingHint : ""));
  }
  return text;
}

// Gives every text, from the arguments or else line by line from standard input, to add in the
// pieces it comes in, then marks its end with finish. Text that is not in the input's encoding
// stops the run with InputError, after what was answered before it is written.
template <typename Add, typename Finish>
void for_each_text(const Options& options, Output& out, Add add, Finish finish) {
  try {
    if (!options.texts.empty()) {
      for (std::size_t i = 0; i < options.texts.size(); ++i) {
        add(argument_text(options.texts[i], i + 1, options.encoding));
        finish();
      }
    } else {
      LineInput in(read_standard_input, options.encoding);
      std::u32string text;
      for (LineInput::Got got; (got = in.next(text)) != LineInput::Got::InputEnd;) {
        add(text);
        if (got == LineInput::Got::LineEnd) finish();
      }
    }
  } catch (const InputError&) {
    out.flush();
    throw;
  }
  out.flush();
}

// define reads only the definitions table, from the data file's folder. A query is gathered
// whole before it is looked up.
int run_define(const Options& options, const std::string& data_file) {
  const DefinitionTable table =
      load_definitions((std::filesystem::path(data_file).parent_path() / "definitions.dat").string());
  DefineAnswerer define(table, options);
  Output out;
  std::u32string query;
  for_each_text(
      options, out, [&](std::u32string_view text) { query += text; },
      [&] {
        const std::string answer = define(query);
        if (answer.empty()) {
          out.flush();
          std::fprintf(stderr, "velquor-cli: no entry for '%s'\n", text_to_utf8(query).c_str());
        }
        out.text(answer);
        query.clear();
      });
  return define.found_nothing() ? kFoundNothing : 0;
}

// match marks its matches with colour when asked, or, with auto, when standard output is a
// terminal that shows colour, as grep decides.
bool colored(ColorWhen when) {
  if (when != ColorWhen::Auto) return when == ColorWhen::Always;
  const char* term = std::getenv("TERM");
  return isatty(STDOUT_FILENO) && term != nullptr && std::strcmp(term, "dumb") != 0;
}

int run_match_command(const Options& options, const Tables& tables) {
  const ReadingIndex index(tables);
  Output out;
  const MatchOutput output{[&out](std::string_view bytes) { out.text(bytes); },
                           [&out](const std::string& message) {
                             out.flush();
                             std::fprintf(stderr, "velquor-cli: %s\n", message.c_str());
                           }};
  const int status = run_match(index, argument_text(options.texts.front(), 1, options.encoding), options,
                               colored(options.color), output);
  out.flush();
  return status;
}

// search reads the definitions table, from the data file's folder, only for a query of several
// syllables. A query is gathered whole before it is looked up.
int run_search(const Options& options, const std::string& data_file, const Tables& tables) {
  std::optional<DefinitionTable> definitions;
  SoundSearch search(tables, [&]() -> const DefinitionTable& {
    if (!definitions) {
      definitions =
          load_definitions((std::filesystem::path(data_file).parent_path() / "definitions.dat").string());
    }
    return *definitions;
  });
  Output out;
  std::u32string query;
  bool found_nothing = false;
  for_each_text(
      options, out, [&](std::u32string_view text) { query += text; },
      [&] {
        const std::u32string found = search(query);
        if (found.empty()) found_nothing = true;
        out.piece(found);
        out.end_line();
        query.clear();
      });
  return found_nothing ? kFoundNothing : 0;
}

int run(const Options& options) {
  const std::string data_file = options.data_file.empty() ? default_data_file() : options.data_file;
  if (options.command == Command::Define) return run_define(options, data_file);
  const Tables tables = readin(data_file);
  if (options.command == Command::Match) return run_match_command(options, tables);
  if (options.command == Command::Search) return run_search(options, data_file, tables);
  // The words table and the polyphone model are read only for word-aware conversion, from the
  // data file's folder; so is the readings table, for every reading.
  const std::filesystem::path folder = std::filesystem::path(data_file).parent_path();
  const bool by_words = options.words || options.names;
  const WordTable words = by_words ? load_words((folder / "words.dat").string()) : WordTable();
  const PolyphoneModel model =
      by_words ? load_compiled_polyphone_model((folder / "polyphone-model.dat").string()) : PolyphoneModel();
  // The user's dictionaries, in the order given: a later one wins for the same word.
  UserWords user_words;
  for (const std::string& file : options.dict_files) user_words.load(file);
  // Every reading of a character, for --all, comes from the readings table, read only then.
  const ReadingsTable readings =
      options.all_readings ? load_readings((folder / "readings.dat").string()) : ReadingsTable();
  TableReadings every(readings);
  Output out;
  LineAnswer answer(tables, words, options, &model, LineAnswer::kPieceLength,
                    options.all_readings ? &every : nullptr, user_words.empty() ? nullptr : &user_words,
                    [&out](std::string_view utf8) { out.text(utf8); });
  const LineAnswer::Write write = [&out](std::u32string_view text) { out.piece(text); };
  try {
    for_each_text(
        options, out, [&](std::u32string_view text) { answer.add(text, write); },
        [&] { answer.finish_line(write); });
  } catch (const InputError&) {
    answer.answer_waiting(write);  // the lines read before the fault
    out.flush();
    throw;
  }
  answer.end_output(write);
  out.flush();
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
