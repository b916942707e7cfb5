// SPDX-License-Identifier: MIT
// Opens the character card from the window's text boxes: an entry of each box's context menu and
// the F1 key look up the selected word, or else the character at the cursor (under the mouse for a
// right click); a double click in the search results looks up the character clicked. The card is
// made when it is first opened.
#pragma once

#include <QAction>
#include <QLineEdit>
#include <QObject>
#include <QPointer>

#include "character_card.h"

namespace velquor::ui {

class CardLauncher : public QObject {
  Q_OBJECT
 public:
  static constexpr Qt::Key kShortcut = Qt::Key_F1;  // free in Qt's text boxes and in the window

  // window: the window whose text boxes open cards; lookup: what the card shows of a text.
  CardLauncher(QWidget* window, CharacterCard::Lookup lookup);

  // The box's context menu gains the card's entry, and F1 in it opens the card.
  void attach(QLineEdit* box);
  // A double click on a character of the box opens that character's card.
  void openOnDoubleClick(QLineEdit* box);

  // The card, once it has been opened.
  CharacterCard* card() const { return card_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void open(const QString& text);
  QAction* makeAction(QObject* parent, QLineEdit* box, int position);

  QWidget* window_;
  CharacterCard::Lookup lookup_;
  QPointer<CharacterCard> card_;
};

// What a card looks up in box: the selected text, trimmed, or else the character at position (a
// cursor position): the one after it, or the one before it at the end of the text. A pair of
// surrogates counts as one character.
QString lookupTextAt(const QLineEdit* box, int position);

}  // namespace velquor::ui
