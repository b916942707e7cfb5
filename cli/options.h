// SPDX-License-Identifier: MIT
// The command line of velquor-cli.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "lookup/lookup.h"

namespace velquor::cli {

enum class Command { Search, Pinyin, Strokes, Define, Match, Help, Version };

// When match marks the matched characters with colour: as grep's --color takes it.
enum class ColorWhen { Never, Always, Auto };

// What define looks up: a word's entries, or lists of entries.
enum class DefineMode { Word, Containing, English, Pinyin };

struct Options {
  Command command = Command::Help;
  std::string data_file;           // empty: data.dat beside the executable
  std::vector<std::string> texts;  // empty: one text per line of standard input
  ConvertSettings convert;         // the conversion page's starting values
  CountSettings count;             // the stroke page's starting values
  bool total_alone = false;        // strokes --number: the total without the missing characters
  bool words = false;              // pinyin by words, with words.dat beside the data file
  bool all_readings = false;       // pinyin --all: every reading, from definitions.dat beside the data file
  bool drop_other = false;         // pinyin --drop-other: only the pieces read as Chinese
  bool sandhi = false;             // pinyin --sandhi: the spoken tones of 一 and 不
  bool names = false;              // pinyin: each text is a person's name (implies words)
  std::vector<std::string> dict_files;  // pinyin: the user's dictionaries, a later one winning
  DefineMode define = DefineMode::Word;
  std::size_t limit = 10;              // define's lists: at most this many entries
  bool json = false;                   // define: JSON, one document per query; pinyin: per text, each piece
  bool ruby = false;                   // pinyin: HTML ruby annotation, a line per text
  bool ruby_page = false;              // pinyin: ruby as a complete page, each text a paragraph
  bool above = false;                  // pinyin: the readings on a line over the characters
  std::size_t width = 0;               // --above: the columns of a line; 0: the terminal's, else 80
  std::string encoding;                // the input's encoding as iconv names it; empty: UTF-8
  ColorWhen color = ColorWhen::Never;  // match: mark the matched characters
  bool only_matching = false;          // match: each matched run alone, one a line
};

// A command line that cannot be run; the message says why, in one line.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// args excludes the program name. --data, -h, --help and --version may stand before or after the
// command; -h, --help and --version win wherever they stand before "--". Options and texts may
// mix after the command; "--" ends the options, and a lone "-" is a text. A value follows its
// option as the next argument or after "=", and is taken as it is, even when it starts with "-"
// (--sep -); --color takes a value only after "=", as grep's does. Any other argument that starts with "-" is
// a usage error naming the nearest valid option. The separator given with --sep is decoded from UTF-8 here,
// so a separator that is not valid UTF-8 is a usage error too.
Options parse_options(const std::vector<std::string>& args);

extern const char* const kUsage;

}  // namespace velquor::cli
