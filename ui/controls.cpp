// SPDX-License-Identifier: MIT
#include "controls.h"

#include <algorithm>
#include <limits>

namespace velquor::ui {

namespace {

// A box given in the layout may be narrower than its caption in the fonts at hand: it grows to
// the right rather than cut the caption off.
void neverClip(QWidget* captioned) {
  const int needed = captioned->sizeHint().width();
  if (captioned->width() < needed) captioned->resize(needed, captioned->height());
}

}  // namespace

QLabel* makeLabel(QWidget* parent, const char* name, const QString& caption, QRect place, Size size) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(name);
  label->setGeometry(place);
  if (size == Size::ToText) {
    label->adjustSize();
  } else {
    neverClip(label);
  }
  return label;
}

QLabel* makeWrappedLabel(QWidget* parent, const char* name, const QString& caption, QRect place) {
  QLabel* label = makeLabel(parent, name, caption, place);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // The box fits three lines of a 12-pixel font; taller Chinese faces need more room, or the last
  // line is cut off.
  label->resize(place.width(), std::max(place.height(), label->heightForWidth(place.width())));
  return label;
}

QLineEdit* makeTextBox(QWidget* parent, const char* name, QRect place) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setGeometry(place);
  box->setMaxLength(std::numeric_limits<int>::max());  // QLineEdit stops at 32767 otherwise
  return box;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, QRect place) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setGeometry(place);
  // Only the button given the default role presses on Enter, never the one that has the focus.
  button->setAutoDefault(false);
  return button;
}

QCheckBox* makeCheckBox(QWidget* parent, const char* name, const QString& caption, bool checked,
                        QRect place) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(name);
  box->setGeometry(place);
  box->setChecked(checked);
  // A click ticks the box and leaves the keyboard in the text box, ready for Enter; taking the
  // focus would also repaint that box, which holding a pasted book takes seconds. Tab still
  // reaches the check box.
  box->setFocusPolicy(Qt::TabFocus);
  neverClip(box);
  return box;
}

}  // namespace velquor::ui
