// SPDX-License-Identifier: MIT
// Velquor: the window opens, loads data.dat from the program's own directory and answers.
#include <QApplication>
#include <QDir>
#include <iostream>

#include "application.h"
#include "command_line.h"
#include "form1.h"

int main(int argc, char* argv[]) {
  if (const auto status = velquor::ui::answerOnTerminal(argc, argv, std::cout)) return *status;
  QApplication app(argc, argv);
  velquor::ui::describeApplication();
  velquor::ui::installQtTranslations();
  // applicationDirPath resolves the real executable, so a link to it elsewhere still finds the data.
  velquor::ui::Form1 form(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data.dat")));
  if (!form.load()) return 1;
  return app.exec();
}
