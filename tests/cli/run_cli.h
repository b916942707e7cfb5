// SPDX-License-Identifier: MIT
// Runs velquor-cli as a separate process, as a script would.
#pragma once

#include <sys/resource.h>

#include <string>
#include <vector>

namespace velquor::testing {

struct CliResult {
  std::string out;
  std::string err;
  int status = -1;  // the exit status; -1 when a signal ended the program
};

// How the program is started, beyond its arguments and input.
struct CliSetting {
  rlim_t memory_limit = RLIM_INFINITY;  // RLIMIT_AS, in bytes
  const char* stdout_file = nullptr;    // a file opened for writing as standard output, e.g. /dev/full
  const char* stdin_file = nullptr;     // a file opened for reading as standard input, instead of input
  bool as_nobody = false;               // run as the user nobody (when the suite runs as root)
  const char* program = nullptr;        // another copy of velquor-cli to run instead of the built one
};

// The end of the message about a text that is not UTF-8, when no --encoding was given: the hint
// that names the option, and the line end.
inline const std::string kNotUtf8Hint =
    "; if the text is in another encoding, name it with --encoding (GB18030 for GBK and GB2312, BIG5 for "
    "Big5)\n";

// Runs velquor-cli with args, feeding input on its standard input and collecting both outputs.
CliResult run_cli(std::vector<std::string> args, const std::string& input = "",
                  const CliSetting& setting = {});

}  // namespace velquor::testing
