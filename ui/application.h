// SPDX-License-Identifier: MIT
// What the program tells the desktop about itself: its name, version, icon and desktop entry, and
// the language of Qt's own texts.
#pragma once

#include <QLocale>

class QTranslator;

namespace velquor::ui {

// Call once, after the QApplication is made.
void describeApplication();

// Qt's own texts (the text boxes' context menu, the message box's buttons) in the user's language,
// from Qt's qtbase translations; in Simplified Chinese, the window's own language, when Qt has
// none for any of the locale's UI languages (the C locale, for one). The window stays left to
// right even where the translation says otherwise (Hebrew, Arabic): its layout is fixed.
// Returns the installed translator, owned by the application, or nullptr when none was found.
QTranslator* installQtTranslations(const QLocale& locale = QLocale());

}  // namespace velquor::ui
