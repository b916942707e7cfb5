// SPDX-License-Identifier: MIT
// Compiles the polyphone model's text (data/polyphone-model.txt, written by tools/mkpolyphones.py)
// into the checked file the program reads: the text is parsed with the program's own reader, then
// sealed in its container. Run by the build.
// Usage: compile_polyphones MODEL.txt MODEL.dat   Exit status 0, or 1 with one line on stderr.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "dict/readin.h"
#include "lookup/polyphone_model.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: compile_polyphones MODEL.txt MODEL.dat\n";
    return 1;
  }
  try {
    const std::string input = argv[1], output = argv[2];
    std::ifstream in(input, std::ios::binary);
    if (!in) throw velquor::DataFileError(input, "cannot be opened");
    std::ostringstream text;
    text << in.rdbuf();
    const std::string compiled = velquor::compile_polyphone_model(input, text.str());
    // Written beside the target and renamed, so a build cut short never leaves half a file.
    const std::string partial = output + ".partial";
    {
      std::ofstream out(partial, std::ios::binary | std::ios::trunc);
      out.write(compiled.data(), static_cast<std::streamsize>(compiled.size()));
      out.close();
      if (!out) throw velquor::DataFileError(partial, "cannot be written");
    }
    std::filesystem::rename(partial, output);
  } catch (const std::exception& e) {
    std::cerr << "compile_polyphones: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
