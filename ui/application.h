// SPDX-License-Identifier: MIT
// What the program tells the desktop about itself: its name, version and icon.
#pragma once

namespace velquor::ui {

// Call once, after the QApplication is made.
void describeApplication();

}  // namespace velquor::ui
