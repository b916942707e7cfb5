// SPDX-License-Identifier: MIT
// The text cursor holds still while the box with the keyboard focus holds a long text. Each blink
// repaints the box, and Qt shapes a single line of a million characters anew for it: a pasted
// book kept a core busy while the window sat idle. Short texts blink as the desktop says.
#pragma once

#include <QObject>

class QWidget;

namespace velquor::ui {

class SteadyCursorForLongText : public QObject {
  Q_OBJECT
 public:
  // Characters from which a box's cursor stops blinking: far more than a syllable or a sentence,
  // far fewer than a paste whose every repaint takes visible time.
  static constexpr qsizetype kLongText = 10'000;

  // Watches the focus and every text box of window.
  explicit SteadyCursorForLongText(QWidget* window);

 private:
  void update();
  int desktopFlashTime_;
};

}  // namespace velquor::ui
