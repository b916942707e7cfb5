// SPDX-License-Identifier: MIT
// Derives the readings table (dict/readings_table.h) from the built definitions table: every
// reading of each character, as the conversion that shows every reading writes them. Run by the
// build.
// Usage: compile_readings DEFINITIONS OUTPUT
#include <exception>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "dict/readin.h"
#include "dict/readings_table.h"
#include "lookup/every_reading.h"
#include "table_files.h"

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::cerr << "usage: compile_readings DEFINITIONS OUTPUT\n";
    return 2;
  }
  try {
    const velquor::DefinitionTable definitions = velquor::load_definitions(argv[1]);
    const auto every = velquor::every_characters_readings(definitions);
    std::vector<velquor::CharacterReadings> characters;
    characters.reserve(every.size());
    for (const auto& [ch, readings] : every) characters.push_back({ch, readings});
    velquor::tools::write_table_file(argv[2], velquor::readings_bytes(characters));
  } catch (const velquor::DataFileError& e) {
    std::cerr << "compile_readings: " << e.what() << "\n";
    return 1;
  } catch (const std::invalid_argument& e) {
    std::cerr << "compile_readings: " << argv[1] << " gives readings the table cannot hold: " << e.what()
              << "\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "compile_readings: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
