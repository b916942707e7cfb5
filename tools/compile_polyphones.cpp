// SPDX-License-Identifier: MIT
// Compiles the polyphone model's text (data/polyphone-model.txt, written by tools/mkpolyphones.py)
// into the checked file the program reads: the text is parsed with the program's own reader, then
// its rules are laid out for reading in place (lookup/polyphone_model_layout.h) and sealed in their
// container. Run by the build.
// Usage: compile_polyphones MODEL.txt MODEL.dat   Exit status 0, or 1 with one line on stderr.
#include <iostream>

#include "dict/readin.h"
#include "lookup/polyphone_model.h"
#include "table_files.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: compile_polyphones MODEL.txt MODEL.dat\n";
    return 1;
  }
  try {
    const std::string input = argv[1], output = argv[2];
    const std::string text = velquor::tools::read_whole_file(input);
    velquor::tools::write_table_file(output, velquor::compile_polyphone_model(input, text));
  } catch (const std::exception& e) {
    std::cerr << "compile_polyphones: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
