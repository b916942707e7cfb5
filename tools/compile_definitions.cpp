// SPDX-License-Identifier: MIT
// Compiles the definitions text (data/definitions.txt, written by tools/mkdefinitions.py) into the
// binary table the program maps (layout: dict/definitions_file.h). Run by the build.
// Usage: compile_definitions TEXT OUTPUT
#include <exception>
#include <iostream>
#include <string>

#include "dict/definitions_file.h"
#include "dict/readin.h"
#include "table_files.h"

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::cerr << "usage: compile_definitions TEXT OUTPUT\n";
    return 2;
  }
  try {
    const std::string text = velquor::tools::read_whole_file(argv[1]);
    velquor::tools::write_table_file(
        argv[2], velquor::definitions_bytes(velquor::parse_definitions_text(argv[1], text)));
  } catch (const std::exception& e) {
    std::cerr << "compile_definitions: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
