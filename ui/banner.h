// SPDX-License-Identifier: MIT
// Picture1: the banner, a 1024 x 120 image shown from its top-left corner and clipped to the box.
#pragma once

#include <QFrame>
#include <QPixmap>

namespace velquor::ui {

class Banner : public QFrame {
  Q_OBJECT
 public:
  explicit Banner(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap image_;
};

// The window icon, an open red book, from its drawing for small sizes and its scalable one.
QIcon appIcon();

}  // namespace velquor::ui
