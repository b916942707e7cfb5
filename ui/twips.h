// SPDX-License-Identifier: MIT
// The window's layout is given in twips; at 96 dots per inch 15 twips make one pixel, and Qt's
// high-DPI scaling takes the pixels to larger screens.
#pragma once

#include <QRect>

namespace velquor::ui {

constexpr int twips(int t) { return (t + 7) / 15; }

constexpr QRect twips(int left, int top, int width, int height) {
  return QRect(twips(left), twips(top), twips(width), twips(height));
}

}  // namespace velquor::ui
