// SPDX-License-Identifier: MIT
#include "options.h"

#include "utf8.h"

namespace velquor::cli {

const char* const kUsage =
    "usage: velquor-cli search PINYIN...\n"
    "       velquor-cli pinyin [--tones] [--marks] [--words] [--sep SEP | --no-sep] [TEXT...]\n"
    "       velquor-cli strokes [--each] [--sep SEP] [TEXT...]\n"
    "\n"
    "  search   the characters read with each PINYIN (ni3, or ni for every tone), one line each\n"
    "  pinyin   the pinyin of each character of TEXT, separated by a blank, without tones\n"
    "  strokes  the total strokes of TEXT, or with --each every character's count\n"
    "\n"
    "  --tones      keep the tone digits (ni3 hao3)\n"
    "  --marks      tone marks instead of digits (nǐ hǎo); wins over --tones\n"
    "  --words      read whole words by their dictionary reading (银行 yin hang), from words.dat\n"
    "               beside the data file\n"
    "  --sep SEP    the separator (pinyin: \" \"; strokes: \",\"); --sep \"\" is allowed\n"
    "  --no-sep     pinyin run together (nihao)\n"
    "  --each       one count per character instead of the total\n"
    "  --data FILE  the dictionary (default: data.dat beside the program)\n"
    "  --help, --version\n"
    "\n"
    "Without TEXT (or PINYIN), each line of standard input is one text and gives one line.\n"
    "Exit status: 0 done; 1 search found nothing for some query; 2 usage, data or input error.\n";

namespace {

std::u32string separator_text(const std::string& utf8) {
  std::u32string text;
  if (decode_utf8(utf8, text)) throw UsageError("the separator is not valid UTF-8");
  return text;
}

}  // namespace

Options parse_options(const std::vector<std::string>& args) {
  Options o;
  std::size_t i = 0;
  if (args.empty()) throw UsageError("no command given (search, pinyin or strokes)");
  const std::string& first = args[i++];
  if (first == "--help" || first == "-h") return Options{Command::Help, {}, {}, {}, {}};
  if (first == "--version") return Options{Command::Version, {}, {}, {}, {}};
  if (first == "search") {
    o.command = Command::Search;
  } else if (first == "pinyin") {
    o.command = Command::Pinyin;
  } else if (first == "strokes") {
    o.command = Command::Strokes;
  } else {
    throw UsageError("unknown command '" + first + "' (search, pinyin or strokes)");
  }

  bool sep_given = false, no_sep = false, options_end = false;
  auto value_of = [&](const std::string& name) -> std::string {
    if (i >= args.size()) throw UsageError(name + " needs a value");
    return args[i++];
  };
  while (i < args.size()) {
    const std::string arg = args[i++];
    if (options_end || arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
      o.texts.push_back(arg);
      continue;
    }
    std::string name = arg, inline_value;
    const bool has_inline = arg.find('=') != std::string::npos;
    if (has_inline) {
      name = arg.substr(0, arg.find('='));
      inline_value = arg.substr(arg.find('=') + 1);
    }
    auto value = [&] { return has_inline ? inline_value : value_of(name); };
    const bool pinyin = o.command == Command::Pinyin, strokes = o.command == Command::Strokes;
    if (name == "--") {
      options_end = true;
    } else if (name == "--help") {
      o.command = Command::Help;
      return o;
    } else if (name == "--version") {
      o.command = Command::Version;
      return o;
    } else if (name == "--data") {
      o.data_file = value();
      if (o.data_file.empty()) throw UsageError("--data needs a file name");
    } else if (name == "--sep" && (pinyin || strokes)) {
      const std::u32string sep = separator_text(value());
      o.convert.separator = sep;
      o.count.separator = sep;
      sep_given = true;
    } else if (name == "--no-sep" && pinyin && !has_inline) {
      no_sep = true;
    } else if (name == "--tones" && pinyin && !has_inline) {
      o.convert.tones = true;
    } else if (name == "--marks" && pinyin && !has_inline) {
      o.convert.marks = true;
    } else if (name == "--words" && pinyin && !has_inline) {
      o.words = true;
    } else if (name == "--each" && strokes && !has_inline) {
      o.count.total = false;
    } else {
      throw UsageError("unknown option '" + arg + "' for " + first);
    }
  }
  if (sep_given && no_sep) throw UsageError("--sep and --no-sep cannot go together");
  if (no_sep) o.convert.separate = false;
  return o;
}

}  // namespace velquor::cli
