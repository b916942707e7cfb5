// SPDX-License-Identifier: MIT
#include "command_line.h"

#include <string_view>

namespace velquor::ui {

namespace {

constexpr std::string_view kHelp =
    "usage: velquor [--help | --version] [Qt options]\n"
    "\n"
    "Opens the Velquor window (拼音查汉字, 汉语转拼音, 汉语笔画统计), a Chinese dictionary of\n"
    "pinyin and strokes that reads data.dat beside the program.\n"
    "\n"
    "  -h, --help     print this help and exit\n"
    "  -v, --version  print the version and exit\n"
    "\n"
    "Qt's common options also work, e.g. -platform NAME. For scripts: velquor-cli --help.\n";

}  // namespace

std::optional<int> answerOnTerminal(int argc, const char* const argv[], std::ostream& out) {
  // Scanning starts after the program name, and the first help or version argument decides the
  // answer.
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // After "--" every argument is left to Qt, even one spelled like ours.
    if (arg == "--") break;
    if (arg == "-h" || arg == "--help") {
      out << kHelp;
      // The status is 1 when the text could not be written, as on a closed output.
      return out.flush() ? 0 : 1;
    }
    if (arg == "-v" || arg == "--version") {
      // VELQUOR_VERSION must be a string literal, joined to the rest of the line at compile time.
      out << "velquor " VELQUOR_VERSION "\n";
      return out.flush() ? 0 : 1;
    }
  }
  return std::nullopt;
}

}  // namespace velquor::ui
