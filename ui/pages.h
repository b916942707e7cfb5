// SPDX-License-Identifier: MIT
// The three pages of the tab control: each reads its input box and its settings when its button
// is pressed, runs its lookup over the window's tables and writes the answer into its output box.
// A page itself never takes the focus (no focus proxy): Qt's Tab walk would stop at a page met in
// the focus chain and jump to its proxy, back to the page's first box.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "dict/tables.h"

namespace velquor::ui {

// Pinyin search: pinyin in Text1, the characters found in Text2, their count in help1.
class SearchPage : public QWidget {
  Q_OBJECT
 public:
  SearchPage(const Tables& tables, QWidget* parent);
  QLineEdit* input() const { return Text1; }
  QPushButton* button() const { return Command1; }

  QLabel* Label1;
  QLineEdit* Text1;
  QLabel* Label2;
  QLineEdit* Text2;
  QPushButton* Command1;
  QLabel* help1;
  QLabel* Label8;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void find();
  const Tables& tables_;
};

// Pinyin conversion: Chinese text in Text3, its pinyin in Text4, settings sd2, gk and Text7.
class ConvertPage : public QWidget {
  Q_OBJECT
 public:
  ConvertPage(const Tables& tables, QWidget* parent);
  QLineEdit* input() const { return Text3; }
  QPushButton* button() const { return Command2; }

  QLabel* Label3;
  QLineEdit* Text3;
  QCheckBox* sd2;
  QPushButton* Command2;
  QLabel* Label4;
  QLineEdit* Text4;
  QCheckBox* gk;
  QLineEdit* Text7;
  QLabel* Label9;

 private:
  void convert();
  const Tables& tables_;
};

// Stroke count: Chinese text in Text5, the counts in Text6, settings zg and Text8.
class CountPage : public QWidget {
  Q_OBJECT
 public:
  CountPage(const Tables& tables, QWidget* parent);
  QLineEdit* input() const { return Text5; }
  QPushButton* button() const { return Command3; }

  QLabel* Label5;
  QLineEdit* Text5;
  QCheckBox* zg;
  QPushButton* Command3;
  QLabel* Label6;
  QLineEdit* Text6;
  QLabel* Label11;
  QLineEdit* Text8;
  QLabel* Label10;

 private:
  void count();
  const Tables& tables_;
};

}  // namespace velquor::ui
