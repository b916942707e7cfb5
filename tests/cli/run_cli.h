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

// Runs velquor-cli with args, feeding input on its standard input and collecting both outputs.
CliResult run_cli(std::vector<std::string> args, const std::string& input = "",
                  const CliSetting& setting = {});

}  // namespace velquor::testing
