// SPDX-License-Identifier: MIT
#include "application.h"

#include <QApplication>

#include "banner.h"

namespace velquor::ui {

void describeApplication() {
  QApplication::setApplicationName(QStringLiteral("Velquor"));
  QApplication::setApplicationVersion(QStringLiteral(VELQUOR_VERSION));
  QApplication::setWindowIcon(appIcon());
}

}  // namespace velquor::ui
