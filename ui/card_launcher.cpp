// SPDX-License-Identifier: MIT
#include "card_launcher.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <algorithm>
#include <utility>

namespace velquor::ui {

namespace {

const char* const kDoubleClickProperty = "velquorCardOnDoubleClick";

// The cursor position in front of the character under point: a point on the left half of a
// character's cell gives the position before it, on the right half the position after it, so the
// position nearest the point is moved back by one when the point lies left of it. The box's cursor
// is moved there, as a click would.
int positionOfCharacterUnder(QLineEdit* box, QPoint point) {
  const int nearest = box->cursorPositionAt(point);
  box->setCursorPosition(nearest);
  if (nearest > 0 && point.x() < box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x())
    return nearest - 1;
  return nearest;
}

}  // namespace

QString lookupTextAt(const QLineEdit* box, int position) {
  const QString selected = box->selectedText().trimmed();
  if (!selected.isEmpty()) return selected;
  const QString text = box->text();
  if (text.isEmpty()) return {};
  qsizetype at = std::clamp<qsizetype>(position, 0, text.size() - 1);
  if (text[at].isLowSurrogate() && at > 0 && text[at - 1].isHighSurrogate()) --at;
  const bool pair = text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate();
  return text.mid(at, pair ? 2 : 1);
}

CardLauncher::CardLauncher(QWidget* window, CharacterCard::Lookup lookup)
    : QObject(window), window_(window), lookup_(std::move(lookup)) {}

void CardLauncher::attach(QLineEdit* box) {
  box->installEventFilter(this);
  // F1 while the box has the focus; the same key the context menu's entry shows.
  auto* shortcut = new QAction(box);
  shortcut->setShortcut(QKeySequence(kShortcut));
  shortcut->setShortcutContext(Qt::WidgetShortcut);
  connect(shortcut, &QAction::triggered, this,
          [this, box] { open(lookupTextAt(box, box->cursorPosition())); });
  box->addAction(shortcut);
}

void CardLauncher::openOnDoubleClick(QLineEdit* box) {
  box->setProperty(kDoubleClickProperty, true);
  box->installEventFilter(this);
}

QAction* CardLauncher::makeAction(QObject* parent, QLineEdit* box, int position) {
  auto* action = new QAction(QStringLiteral("查字典(&D)"), parent);
  action->setObjectName(QStringLiteral("lookUpAction"));
  action->setShortcut(QKeySequence(kShortcut));
  const QString text = lookupTextAt(box, position);
  connect(action, &QAction::triggered, this, [this, text] { open(text); });
  return action;
}

bool CardLauncher::eventFilter(QObject* watched, QEvent* event) {
  auto* box = qobject_cast<QLineEdit*>(watched);
  if (!box) return QObject::eventFilter(watched, event);
  if (event->type() == QEvent::ContextMenu) {
    // The box's own menu, as QLineEdit builds it, with the card's entry below.
    auto* request = static_cast<QContextMenuEvent*>(event);
    const int position = request->reason() == QContextMenuEvent::Mouse && !box->hasSelectedText()
                             ? positionOfCharacterUnder(box, request->pos())
                             : box->cursorPosition();
    QMenu* menu = box->createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addSeparator();
    menu->addAction(makeAction(menu, box, position));
    menu->popup(request->globalPos());
    return true;
  }
  if (event->type() == QEvent::MouseButtonDblClick && box->property(kDoubleClickProperty).toBool()) {
    auto* click = static_cast<QMouseEvent*>(event);
    if (click->button() != Qt::LeftButton || box->text().isEmpty()) return false;
    box->deselect();
    const int position = positionOfCharacterUnder(box, click->position().toPoint());
    if (position >= box->text().size()) return false;  // right of the last character: no character
    open(lookupTextAt(box, position));
    return true;
  }
  return QObject::eventFilter(watched, event);
}

void CardLauncher::open(const QString& text) {
  if (!card_) {
    card_ = new CharacterCard(lookup_, window_);
  }
  card_->lookUp(text);
}

}  // namespace velquor::ui
