// SPDX-License-Identifier: MIT
// Compiles the words table's text (data/words.txt, dict/words_text.h) into the table the program
// maps (dict/words_layout.h), with the same writer the tests use. Run by the build.
// Usage: compile_words WORDS.txt WORDS.dat   Exit status 0, or 1 with one line on stderr.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "cli/utf8.h"
#include "dict/readin.h"
#include "dict/words_text.h"
#include "dict/words_writer.h"

namespace {

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw velquor::DataFileError(path, "cannot be opened");
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (!in && !in.eof()) throw velquor::DataFileError(path, "cannot be read");
  return bytes.str();
}

// Writes beside the target and renames, so a build cut short never leaves half a table.
void write_file(const std::string& path, const std::string& bytes) {
  const std::string partial = path + ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw velquor::DataFileError(partial, "cannot be written");
  }
  std::filesystem::rename(partial, path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: compile_words WORDS.txt WORDS.dat\n";
    return 1;
  }
  try {
    const std::string input = argv[1];
    const std::string bytes = read_file(input);
    std::u32string text;
    if (const auto bad = velquor::cli::decode_utf8(bytes, text)) {
      throw velquor::DataFileError(input, "is not UTF-8 at byte " + std::to_string(*bad));
    }
    velquor::WordsText words = velquor::parse_words_text(input, text);
    write_file(argv[2], velquor::write_words_table(std::move(words.words), words.unknown_cost));
  } catch (const std::exception& e) {
    std::cerr << "compile_words: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
