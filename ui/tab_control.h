// SPDX-License-Identifier: MIT
// A tab control whose pages share its own coordinates: a page's controls are placed relative to
// the control's top-left corner, tab row included, the way the window's layout is given.
#pragma once

#include <QTabBar>
#include <QWidget>
#include <vector>

namespace velquor::ui {

class TabControl : public QWidget {
  Q_OBJECT
 public:
  TabControl(int tabHeight, QWidget* parent);

  // Adds a page; its caption's "&x" makes Alt+x select it; Ctrl+Tab and Ctrl+PgDown select the next
  // page, Ctrl+Shift+Tab and Ctrl+PgUp the previous one, round from the last to the first. When a page is
  // selected its first control (its input box) takes the focus, unless the focus is on the tab row.
  void addPage(QWidget* page, QWidget* firstControl, const QString& caption);
  int currentIndex() const { return bar_->currentIndex(); }
  void setCurrentIndex(int index) { bar_->setCurrentIndex(index); }
  QTabBar* tabBar() const { return bar_; }

 signals:
  void currentChanged(int index);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void showPage(int index);

  QTabBar* bar_;
  int tabHeight_;
  struct Page {
    QWidget* page;
    QWidget* firstControl;
  };
  std::vector<Page> pages_;
};

}  // namespace velquor::ui
