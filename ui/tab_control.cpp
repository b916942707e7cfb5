// SPDX-License-Identifier: MIT
#include "tab_control.h"

#include <QKeyEvent>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>

namespace velquor::ui {

TabControl::TabControl(int tabHeight, QWidget* parent)
    : QWidget(parent), bar_(new QTabBar(this)), tabHeight_(tabHeight) {
  bar_->setDrawBase(false);
  bar_->setExpanding(false);
  bar_->setFocusPolicy(Qt::TabFocus);
  setFocusProxy(bar_);
  connect(bar_, &QTabBar::currentChanged, this, [this](int index) {
    showPage(index);
    emit currentChanged(index);
  });
}

void TabControl::addPage(QWidget* page, QWidget* firstControl, const QString& caption) {
  page->setParent(this);
  page->setGeometry(rect());
  pages_.push_back({page, firstControl});
  bar_->addTab(caption);
  bar_->raise();  // the tab row stays clickable over the pages, which span the whole control
  showPage(bar_->currentIndex());
}

void TabControl::showPage(int index) {
  if (index < 0 || index >= static_cast<int>(pages_.size())) return;
  const Page& shown = pages_[static_cast<std::size_t>(index)];
  const bool onTabRow = bar_->hasFocus();
  // Show the new page before hiding the old one, so the focus never falls to some other control
  // in between; then the keyboard goes to the new page unless the user is on the tab row itself.
  shown.page->show();
  for (const Page& other : pages_) {
    if (other.page != shown.page) other.page->hide();
  }
  if (!onTabRow && isVisible()) shown.firstControl->setFocus(Qt::TabFocusReason);
}

void TabControl::keyPressEvent(QKeyEvent* event) {
  // The keys of every tabbed Qt program. They reach here from the page's controls, which leave
  // them unhandled; X sends Ctrl+Shift+Tab as Backtab.
  const int key = event->key();
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  int step = 0;
  if (ctrl && (key == Qt::Key_PageDown || (key == Qt::Key_Tab && !shift))) {
    step = 1;
  } else if (ctrl && (key == Qt::Key_PageUp || key == Qt::Key_Backtab || key == Qt::Key_Tab)) {
    step = -1;
  }
  const int count = bar_->count();
  if (step == 0 || count == 0) {
    event->ignore();
    return;
  }
  setCurrentIndex((currentIndex() + step + count) % count);
}

void TabControl::resizeEvent(QResizeEvent*) {
  bar_->setGeometry(0, 0, width(), tabHeight_);
  for (const Page& p : pages_) p.page->setGeometry(rect());
}

void TabControl::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionTabWidgetFrame frame;
  frame.initFrom(this);
  const int overlap = style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, this);
  frame.rect = rect().adjusted(0, tabHeight_ - overlap, 0, 0);
  frame.tabBarSize = bar_->sizeHint();
  frame.shape = QTabBar::RoundedNorth;
  frame.tabBarRect = bar_->geometry();
  painter.drawPrimitive(QStyle::PE_FrameTabWidget, frame);
}

}  // namespace velquor::ui
