// SPDX-License-Identifier: MIT
// The command line of velquor-cli.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "lookup/lookup.h"

namespace velquor::cli {

enum class Command { Search, Pinyin, Strokes, Help, Version };

struct Options {
  Command command = Command::Help;
  std::string data_file;           // empty: data.dat beside the executable
  std::vector<std::string> texts;  // empty: one text per line of standard input
  ConvertSettings convert;         // the conversion page's starting values
  CountSettings count;             // the stroke page's starting values
  bool words = false;              // pinyin by words, with words.dat beside the data file
};

// A command line that cannot be run; the message says why, in one line.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// args excludes the program name. Separators stay UTF-8 here; see main.cpp for their decoding.
Options parse_options(const std::vector<std::string>& args);

extern const char* const kUsage;

}  // namespace velquor::cli
