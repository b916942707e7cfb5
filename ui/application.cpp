// SPDX-License-Identifier: MIT
#include "application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "banner.h"

namespace velquor::ui {

void describeApplication() {
  // Under X the name is also the class in the window's WM_CLASS, which the desktop entry's
  // StartupWMClass repeats.
  QApplication::setApplicationName(QStringLiteral("Velquor"));
  QApplication::setApplicationVersion(QStringLiteral(VELQUOR_VERSION));
  // The desktop entry's name without ".desktop": the window system ties the window to the entry's
  // name and icon through it.
  QApplication::setDesktopFileName(QStringLiteral("org.velquor.Velquor"));
  QApplication::setWindowIcon(appIcon());
}

QTranslator* installQtTranslations(const QLocale& locale) {
  const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  const QString qtbase = QStringLiteral("qtbase");
  const QString separator = QStringLiteral("_");
  auto* translator = new QTranslator(QCoreApplication::instance());
  // load() tries each of the locale's UI languages in turn, then shorter forms of each (zh_CN, zh).
  if (!translator->load(locale, qtbase, separator, dir) &&
      !translator->load(QLocale(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China), qtbase,
                        separator, dir)) {
    delete translator;
    return nullptr;
  }
  QGuiApplication::setLayoutDirection(Qt::LeftToRight);
  QCoreApplication::installTranslator(translator);
  return translator;
}

}  // namespace velquor::ui
