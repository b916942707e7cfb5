// SPDX-License-Identifier: MIT
// Form1, the program's one window: the banner, the loading notice shown while the dictionary is
// read, then the tab control with its three pages. The window owns the tables for its whole life.
#pragma once

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <functional>
#include <string>

#include "banner.h"
#include "dict/tables.h"
#include "pages.h"
#include "tab_control.h"

namespace velquor::ui {

class Form1 : public QDialog {
  Q_OBJECT
 public:
  // Reads the dictionary; the program passes readin, tests may watch the window while it runs.
  using Loader = std::function<Tables(const std::string& path)>;
  // Tells the user why the dictionary could not be read; the program shows a modal message box.
  using FailureReport = std::function<void(QWidget* window, const QString& message)>;

  explicit Form1(QString dataPath, Loader loader = {}, FailureReport report = {});

  // The start-up sequence: show the window with its notice, let it be drawn, read the tables,
  // then show the pages with the first one selected. False when the data file cannot be used:
  // the failure has been reported and the pages never appeared.
  bool load();

  Banner* Picture1;
  QLabel* Label12;
  QLabel* Label13;
  QFrame* startframe;
  QLabel* Label7;
  TabControl* tab1;
  SearchPage* page1;
  ConvertPage* page2;
  CountPage* page3;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void setTabOrder();

  QString dataPath_;
  Loader loader_;
  FailureReport report_;
  Tables tables_;
};

}  // namespace velquor::ui
