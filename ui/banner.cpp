// SPDX-License-Identifier: MIT
#include "banner.h"

#include <QIcon>
#include <QPainter>
#include <QSvgRenderer>

namespace velquor::ui {

namespace {

QPixmap renderSvg(const QString& svg, QSize size, qreal ratio) {
  // The pixmap has size times ratio device pixels (1024 x 120 at ratio 2 gives 2048 x 240), and
  // setting the ratio makes it paint at size in logical pixels.
  QPixmap pixmap(size * ratio);
  pixmap.setDevicePixelRatio(ratio);
  // Parts the drawing leaves empty stay transparent instead of holding uninitialised pixels.
  pixmap.fill(Qt::transparent);
  QSvgRenderer renderer(svg);
  QPainter painter(&pixmap);
  // Rendering into a rectangle of the logical size scales the drawing to fill that size.
  renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
  return pixmap;
}

}  // namespace

Banner::Banner(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Window);
  // The ratio is taken once, here, so the image keeps the ratio the widget had when it was made.
  image_ = renderSvg(QStringLiteral(":/velquor/banner.svg"), QSize(1024, 120), devicePixelRatioF());
}

void Banner::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  // The image is 1024 pixels wide, so clipping keeps it off the sunken frame when the box is
  // narrower.
  painter.setClipRect(contentsRect());
  painter.drawPixmap(contentsRect().topLeft(), image_);
}

QIcon appIcon() {
  QIcon icon;
  // Sizes up to 32 come from the small-size drawing, larger ones from the scalable one.
  for (const int size : {16, 24, 32}) {
    icon.addPixmap(renderSvg(QStringLiteral(":/velquor/velquor-32.svg"), QSize(size, size), 1));
  }
  for (const int size : {48, 64, 128, 256}) {
    icon.addPixmap(renderSvg(QStringLiteral(":/velquor/velquor.svg"), QSize(size, size), 1));
  }
  return icon;
}

}  // namespace velquor::ui
