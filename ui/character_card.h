// SPDX-License-Identifier: MIT
// The character card: a small dialog that says what a character or word means. The text large in
// a Kai face, its readings with tone marks (most used first), strokes, radical and other form, the
// numbered English senses of each reading, and the most used words that hold it. Enter or a double
// click on one of those words shows that word's card. Escape closes it.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QTreeWidget>

#include "card_facts.h"

namespace velquor::ui {

class CharacterCard : public QDialog {
  Q_OBJECT
 public:
  using Lookup = CardLookup;

  CharacterCard(Lookup lookup, QWidget* parent);

  // Shows the card of text, or why there is none, and brings the card forward.
  void lookUp(const QString& text);

  QLabel* headword;  // the text, large
  QLabel* facts;     // readings, strokes, radical, other form
  QTextBrowser* senses;
  QTreeWidget* words;  // word, reading, first sense
  QLabel* credit;      // where the meanings come from
  QPushButton* closeButton;

 private:
  void showHeadword(const QString& text);
  void showFacts(const CardFacts& card);
  void showProblem(const QString& text, const QString& problem);

  Lookup lookup_;
};

}  // namespace velquor::ui
