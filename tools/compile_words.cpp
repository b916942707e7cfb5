// SPDX-License-Identifier: MIT
// Compiles the words table's text (data/words.txt, dict/words_text.h) into the table the program
// maps (dict/words_layout.h), with the same writer the tests use. Run by the build.
// Usage: compile_words WORDS.txt WORDS.dat   Exit status 0, or 1 with one line on stderr.
#include <iostream>

#include "cli/utf8.h"
#include "dict/readin.h"
#include "dict/words_text.h"
#include "dict/words_writer.h"
#include "table_files.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: compile_words WORDS.txt WORDS.dat\n";
    return 1;
  }
  try {
    const std::string input = argv[1];
    const std::string bytes = velquor::tools::read_whole_file(input);
    std::u32string text;
    if (const auto bad = velquor::cli::decode_utf8(bytes, text)) {
      throw velquor::DataFileError(input, "is not UTF-8 at byte " + std::to_string(*bad));
    }
    velquor::WordsText words = velquor::parse_words_text(input, text);
    velquor::tools::write_table_file(argv[2],
                                     velquor::write_words_table(std::move(words.words), words.unknown_cost));
  } catch (const std::exception& e) {
    std::cerr << "compile_words: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
