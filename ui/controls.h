// SPDX-License-Identifier: MIT
// The standard controls of the window, made with their name, caption and place: a QRect in
// pixels, relative to the parent, as twips() converts it from the layout's twips.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace velquor::ui {

enum class Size { Fixed, ToText };

// A label at left, top; Size::ToText shrinks or grows it to its caption, as captions change.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& caption, QRect place,
                  Size size = Size::Fixed);
// A label whose caption wraps within its box.
QLabel* makeWrappedLabel(QWidget* parent, const char* name, const QString& caption, QRect place);
// A single-line text box with no length limit.
QLineEdit* makeTextBox(QWidget* parent, const char* name, QRect place);
QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, QRect place);
QCheckBox* makeCheckBox(QWidget* parent, const char* name, const QString& caption, bool checked, QRect place);

}  // namespace velquor::ui
