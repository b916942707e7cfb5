// SPDX-License-Identifier: MIT
// What velquor answers on the terminal without opening its window: --help and --version, as a
// desktop program on Linux does. Checked before Qt starts, so no display is needed for them.
#pragma once

#include <optional>
#include <ostream>

namespace velquor::ui {

// Prints the help or the version on out when an argument asks for one, and returns the exit
// status (0); nothing when the window should open. Every other argument is left to Qt.
std::optional<int> answerOnTerminal(int argc, const char* const argv[], std::ostream& out);

}  // namespace velquor::ui
