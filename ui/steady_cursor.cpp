// SPDX-License-Identifier: MIT
#include "steady_cursor.h"

#include <QApplication>
#include <QLineEdit>

namespace velquor::ui {

SteadyCursorForLongText::SteadyCursorForLongText(QWidget* window)
    : QObject(window), desktopFlashTime_(QApplication::cursorFlashTime()) {
  connect(qApp, &QApplication::focusChanged, this, &SteadyCursorForLongText::update);
  for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
    connect(box, &QLineEdit::textChanged, this, &SteadyCursorForLongText::update);
  }
}

void SteadyCursorForLongText::update() {
  const auto* box = qobject_cast<const QLineEdit*>(QApplication::focusWidget());
  // A flash time of 0 shows the cursor without blinking; text boxes follow the change at once.
  const int flashTime = box && box->text().size() > kLongText ? 0 : desktopFlashTime_;
  if (QApplication::cursorFlashTime() != flashTime) QApplication::setCursorFlashTime(flashTime);
}

}  // namespace velquor::ui
