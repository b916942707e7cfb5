// SPDX-License-Identifier: MIT
// Compiles the definitions text (data/definitions.txt, written by tools/mkdefinitions.py) into the
// binary table the program maps (layout: dict/definitions_file.h). Run by the build.
// Usage: compile_definitions TEXT OUTPUT
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "dict/definitions_file.h"
#include "dict/readin.h"

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::cerr << "usage: compile_definitions TEXT OUTPUT\n";
    return 2;
  }
  try {
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) throw velquor::DataFileError(argv[1], "cannot be opened");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string bytes = velquor::definitions_bytes(velquor::parse_definitions_text(argv[1], text));
    // Written beside the output and renamed, so an interrupted build leaves no half-written table.
    const std::string temporary = std::string(argv[2]) + ".part";
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out || std::rename(temporary.c_str(), argv[2]) != 0) {
      std::cerr << "compile_definitions: cannot write " << argv[2] << "\n";
      return 1;
    }
  } catch (const velquor::DataFileError& e) {
    std::cerr << "compile_definitions: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
