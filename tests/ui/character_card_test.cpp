// SPDX-License-Identifier: MIT
// The character card and the ways it opens, driven as a user drives them: F1, the text boxes'
// context menu, a double click on a character found. A small table of facts stands in for the
// dictionary, so each case shows which text the card was asked for and how it shows the answer.
#include "ui/character_card.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHash>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <optional>

#include "dict/readin.h"
#include "ui/card_launcher.h"

using velquor::ui::CardEntry;
using velquor::ui::CardFacts;
using velquor::ui::CardLauncher;
using velquor::ui::CardWord;
using velquor::ui::CharacterCard;

namespace {

// 行 with two readings, 银行 and its traditional form, a character outside the BMP, and 坏, whose
// lookup fails as a damaged table does.
CardFacts factsOf(const QString& text) {
  CardFacts f;
  f.text = text;
  if (text == QStringLiteral("行")) {
    f.entries = {{QStringLiteral("xíng"), {}, {QStringLiteral("to walk"), QStringLiteral("to go")}},
                 {QStringLiteral("háng"), {}, {QStringLiteral("row"), QStringLiteral("line")}}};
    f.strokes = 6;
    f.radical = QStringLiteral("行");
    f.strokesBeyondRadical = 0;
    f.words = {{QStringLiteral("银行"), QStringLiteral("yín háng"), QStringLiteral("bank")},
               {QStringLiteral("进行"), QStringLiteral("jìn xíng"), QStringLiteral("to advance")}};
  } else if (text == QStringLiteral("银行") || text == QStringLiteral("銀行")) {
    const bool traditional = text == QStringLiteral("銀行");
    f.traditional = traditional;
    f.entries = {{QStringLiteral("yín háng"),
                  traditional ? QStringLiteral("银行") : QStringLiteral("銀行"),
                  {QStringLiteral("bank"), QStringLiteral("CL:家[jia1],個|个[ge4]")}}};
    f.strokes = 17;
    f.words = {{QStringLiteral("银行家"), QStringLiteral("yín háng jiā"), QStringLiteral("banker")}};
  } else if (text == QStringLiteral("银")) {
    f.entries = {{QStringLiteral("yín"), QStringLiteral("銀"), {QStringLiteral("silver")}}};
    f.strokes = 11;
    f.radical = QStringLiteral("钅");
    f.strokesBeyondRadical = 6;
  } else if (text == QStringLiteral("王")) {
    f.entries = {{QStringLiteral("wáng"), {}, {QStringLiteral("king")}}};
    f.strokes = 4;
    f.radical = QStringLiteral("玉");
    f.strokesBeyondRadical = -1;
  } else if (text == QStringLiteral("𠀀")) {
    f.entries = {{QStringLiteral("hē"), {}, {QStringLiteral("variant of 呵")}}};
  } else if (text == QStringLiteral("坏")) {
    throw velquor::DataFileError("/data/definitions.dat", "is damaged: its checksum does not match");
  }
  return f;
}

}  // namespace

class CharacterCardTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QWidget> window_;
  QLineEdit* input_ = nullptr;    // any text box
  QLineEdit* results_ = nullptr;  // the search results, where a double click opens a card
  CardLauncher* launcher_ = nullptr;
  QStringList asked_;  // every text the card asked the dictionary for

  CharacterCard* card() const { return launcher_->card(); }
  QString senses() const { return card()->senses->toPlainText(); }
  QStringList wordsListed() const {
    QStringList rows;
    for (int i = 0; i < card()->words->topLevelItemCount(); ++i) {
      const QTreeWidgetItem* item = card()->words->topLevelItem(i);
      rows << QStringList{item->text(0), item->text(1), item->text(2)}.join(QLatin1Char(' '));
    }
    return rows;
  }
  QString focused() const {
    const QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QStringLiteral("(nothing)");
  }
  // The point at where in a box's characters: 1.25 is a quarter of the way across character 1.
  static QPoint pointAt(QLineEdit* box, double where) {
    const int i = static_cast<int>(where);
    box->setCursorPosition(i);
    const int left = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    box->setCursorPosition(i + 1);
    const int right = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    return {left + static_cast<int>((where - i) * (right - left)), box->height() / 2};
  }
  // Opens a box's context menu (with a right click at point, or from the keyboard when point is
  // null) and returns the card's entry, or nullptr when the menu lacks it.
  QAction* cardEntryOfMenu(QLineEdit* box, std::optional<QPoint> point) {
    if (point) {
      QTest::mouseClick(window_->windowHandle(), Qt::RightButton, Qt::NoModifier,
                        box->mapTo(window_.get(), *point));
    } else {
      const QPoint cursor = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
      QContextMenuEvent request(QContextMenuEvent::Keyboard, cursor, box->mapToGlobal(cursor));
      QApplication::sendEvent(box, &request);
    }
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return nullptr;
    QAction* entry = menu->findChild<QAction*>(QStringLiteral("lookUpAction"));
    if (entry && menu->actions().constLast() != entry) return nullptr;  // below Qt's own entries
    return entry;
  }
  void pressF1(QLineEdit* box) { QTest::keyClick(box, CardLauncher::kShortcut); }

 private slots:
  void init() {
    window_ = std::make_unique<QWidget>();
    window_->setObjectName(QStringLiteral("window"));
    input_ = new QLineEdit(window_.get());
    input_->setObjectName(QStringLiteral("input"));
    results_ = new QLineEdit(window_.get());
    results_->setObjectName(QStringLiteral("results"));
    results_->setReadOnly(true);
    auto* layout = new QVBoxLayout(window_.get());
    layout->addWidget(input_);
    layout->addWidget(results_);
    asked_.clear();
    launcher_ = new CardLauncher(window_.get(), [this](const QString& text) {
      asked_ << text;
      return factsOf(text);
    });
    launcher_->attach(input_);
    launcher_->attach(results_);
    launcher_->openOnDoubleClick(results_);
    window_->resize(300, 100);
    window_->show();
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    input_->setFocus();
  }
  void cleanup() {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    window_.reset();
  }

  // Which text a card is opened for: the selection, trimmed, or else the character at the text
  // cursor (the one after it, the one before it at the end), or the character under the mouse.
  void opensForTheTextAtTheCursor_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");      // the text cursor's position
    QTest::addColumn<int>("selected");    // characters selected from the cursor, 0 for none
    QTest::addColumn<QString>("how");     // F1, keyboard menu, right click or double click
    QTest::addColumn<double>("pointed");  // where the mouse is for a click: 1.75 is on character 1
    QTest::addColumn<QString>("asked");   // the text looked up

    QTest::newRow("F1 before the second character") << "银行" << 1 << 0 << "F1" << -1.0 << "行";
    QTest::newRow("F1 before the first character") << "银行" << 0 << 0 << "F1" << -1.0 << "银";
    QTest::newRow("F1 at the end takes the last character") << "银行" << 2 << 0 << "F1" << -1.0 << "行";
    QTest::newRow("F1 with a word selected") << "去银行了" << 1 << 2 << "F1" << -1.0 << "银行";
    QTest::newRow("blanks around the selection are dropped")
        << "去 银行 " << 1 << 4 << "F1" << -1.0 << "银行";
    QTest::newRow("a character outside the BMP, cursor in front") << "𠀀行" << 0 << 0 << "F1" << -1.0 << "𠀀";
    QTest::newRow("a character outside the BMP at the end") << "行𠀀" << 3 << 0 << "F1" << -1.0 << "𠀀";
    QTest::newRow("menu from the keyboard at the cursor")
        << "银行" << 1 << 0 << "keyboard menu" << -1.0 << "行";
    QTest::newRow("menu from the keyboard with a selection")
        << "去银行了" << 1 << 2 << "keyboard menu" << -1.0 << "银行";
    QTest::newRow("right click, left part of the first character")
        << "银行" << 2 << 0 << "right click" << 0.25 << "银";
    QTest::newRow("right click, right part of the first character")
        << "银行" << 2 << 0 << "right click" << 0.75 << "银";
    QTest::newRow("right click, left part of the last character")
        << "银行" << 0 << 0 << "right click" << 1.25 << "行";
    QTest::newRow("right click, right part of the last character")
        << "银行" << 0 << 0 << "right click" << 1.75 << "行";
    QTest::newRow("right click keeps the selection")
        << "去银行了" << 1 << 2 << "right click" << 3.5 << "银行";
    QTest::newRow("double click, left part of a result")
        << "行银" << 2 << 0 << "double click" << 0.25 << "行";
    QTest::newRow("double click, right part of a result")
        << "行银" << 2 << 0 << "double click" << 0.75 << "行";
    QTest::newRow("double click on the last result") << "行银" << 0 << 0 << "double click" << 1.75 << "银";
  }

  void opensForTheTextAtTheCursor() {
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(int, selected);
    QFETCH(QString, how);
    QFETCH(double, pointed);
    QFETCH(QString, asked);

    QLineEdit* box = how == QLatin1String("double click") ? results_ : input_;
    box->setText(text);
    box->setFocus();
    const QPoint point = pointed >= 0 ? pointAt(box, pointed) : QPoint();
    box->setCursorPosition(cursor);
    if (selected > 0) box->setSelection(cursor, selected);

    if (how == QLatin1String("F1")) {
      pressF1(box);
    } else if (how == QLatin1String("double click")) {
      QTest::mouseDClick(box, Qt::LeftButton, Qt::NoModifier, point);
    } else {
      QAction* entry =
          cardEntryOfMenu(box, how == QLatin1String("right click") ? std::optional(point) : std::nullopt);
      QVERIFY(entry);
      entry->trigger();
    }
    QVERIFY(card());
    QCOMPARE(asked_, QStringList{asked});
    QVERIFY(card()->isVisible());
    QCOMPARE(card()->headword->text(), asked);
  }

  // The entry reads in Chinese and shows its key, which is the one that opens the card.
  void menuEntryShowsItsShortcut() {
    input_->setText(QStringLiteral("行"));
    QAction* entry = cardEntryOfMenu(input_, std::nullopt);
    QVERIFY(entry);
    QCOMPARE(entry->text(), QStringLiteral("查字典(&D)"));
    QCOMPARE(entry->shortcut(), QKeySequence(CardLauncher::kShortcut));
    QApplication::activePopupWidget()->close();
    // The key does nothing else to the box: its text and cursor stay.
    input_->setCursorPosition(0);
    pressF1(input_);
    QCOMPARE(input_->text(), QStringLiteral("行"));
    QCOMPARE(input_->cursorPosition(), 0);
    QCOMPARE(asked_, QStringList{QStringLiteral("行")});
  }

  void aDoubleClickRightOfTheResultsOpensNothing() {
    results_->setText(QStringLiteral("行银"));
    QTest::mouseDClick(results_, Qt::LeftButton, Qt::NoModifier,
                       QPoint(results_->width() - 4, results_->height() / 2));
    QVERIFY(!card());
    QVERIFY(asked_.isEmpty());
  }

  void aDoubleClickInAnInputBoxSelectsAsUsual() {
    input_->setText(QStringLiteral("银行"));
    QTest::mouseDClick(input_, Qt::LeftButton, Qt::NoModifier, pointAt(input_, 0.5));
    QVERIFY(!card());
    QVERIFY(input_->hasSelectedText());
  }

  // What the card shows: readings in their order, strokes, radical, other form, numbered senses
  // under each reading, the words holding the text with their readings and first senses.
  void showsTheFacts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("facts");
    QTest::addColumn<QString>("senses");
    QTest::addColumn<QStringList>("words");

    QTest::newRow("a character with two readings")
        << "行"
        << "读音：xíng、háng\n笔画：6\n部首：行（另加 0 画）"
        << "xíng\n1. to walk\n2. to go\nháng\n1. row\n2. line"
        << QStringList{"银行 yín háng bank", "进行 jìn xíng to advance"};
    QTest::newRow("a character with its traditional form")
        << "银"
        << "读音：yín\n笔画：11\n部首：钅（另加 6 画）\n繁体：銀"
        << "yín（銀）\n1. silver" << QStringList{};
    QTest::newRow("a character with fewer strokes than its radical")
        << "王"
        << "读音：wáng\n笔画：4\n部首：玉（比部首少 1 画）"
        << "wáng\n1. king" << QStringList{};
    QTest::newRow("a simplified word") << "银行"
                                       << "读音：yín háng\n笔画：17\n繁体：銀行"
                                       << "yín háng（銀行）\n1. bank\n2. CL:家[jia1],個|个[ge4]"
                                       << QStringList{"银行家 yín háng jiā banker"};
    QTest::newRow("a traditional word shows its simplified form")
        << "銀行"
        << "读音：yín háng\n笔画：17\n简体：银行"
        << "yín háng（银行）\n1. bank\n2. CL:家[jia1],個|个[ge4]"
        << QStringList{"银行家 yín háng jiā banker"};
    QTest::newRow("nothing found") << "丂"
                                   << "词典里没有“丂”。"
                                   << "" << QStringList{};
    QTest::newRow("a damaged table")
        << "坏"
        << "无法载入释义。\n/data/definitions.dat is damaged: its checksum does not match"
        << "" << QStringList{};
  }

  void showsTheFacts() {
    QFETCH(QString, text);
    QFETCH(QString, facts);
    QFETCH(QString, senses);
    QFETCH(QStringList, words);

    // The card shown before is replaced whole.
    input_->setText(QStringLiteral("行"));
    pressF1(input_);
    input_->setText(text);
    input_->selectAll();
    pressF1(input_);
    QCOMPARE(card()->headword->text(), text);
    QCOMPARE(card()->facts->text(), facts);
    QCOMPARE(this->senses(), senses);
    QCOMPARE(wordsListed(), words);
    QCOMPARE(card()->credit->text(), QStringLiteral("释义：CC-CEDICT（CC BY-SA 4.0）"));
  }

  void emptyBoxSaysWhatToDo() {
    pressF1(input_);
    QVERIFY(asked_.isEmpty());
    QCOMPARE(card()->facts->text(), QStringLiteral("没有要查的字：请把光标放在字上，或选中一个词。"));
  }

  // Tab and Shift+Tab walk the senses, the words and the close button round; Escape closes the
  // card and gives the keyboard back to the window.
  void keyboardWalksAndEscapeCloses_data() {
    QTest::addColumn<bool>("backward");
    QTest::addColumn<QStringList>("cycle");
    QTest::newRow("Tab") << false << QStringList{"senses", "words", "closeButton", "senses"};
    QTest::newRow("Shift+Tab") << true << QStringList{"senses", "closeButton", "words", "senses"};
  }

  void keyboardWalksAndEscapeCloses() {
    QFETCH(bool, backward);
    QFETCH(QStringList, cycle);

    input_->setText(QStringLiteral("行"));
    pressF1(input_);
    QTRY_COMPARE(QApplication::activeWindow(), card());
    QCOMPARE(focused(), cycle.front());
    for (qsizetype step = 1; step < cycle.size(); ++step) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                      backward ? Qt::ShiftModifier : Qt::NoModifier);
      QCOMPARE(focused(), cycle[step]);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!card()->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), window_.get());
    QCOMPARE(focused(), QStringLiteral("input"));
  }

  // Enter on a word of the list shows that word's card; so does the close button close it.
  void aWordOfTheListOpensItsCard() {
    input_->setText(QStringLiteral("行"));
    pressF1(input_);
    card()->words->setFocus();
    QTest::keyClick(card()->words, Qt::Key_Down);
    QTest::keyClick(card()->words, Qt::Key_Up);
    QTest::keyClick(card()->words, Qt::Key_Return);
    QCOMPARE(asked_, (QStringList{"行", "银行"}));
    QCOMPARE(card()->headword->text(), QStringLiteral("银行"));
    QTest::mouseClick(card()->closeButton, Qt::LeftButton);
    QVERIFY(!card()->isVisible());
  }

  // A screen reader names every part of the card, in Chinese.
  void everyPartHasAnAccessibleName_data() {
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("name");
    QTest::newRow("the text looked up") << "headword"
                                        << "所查的字词";
    QTest::newRow("readings, strokes and radical") << "facts"
                                                   << "读音、笔画和部首";
    QTest::newRow("senses") << "senses"
                            << "释义";
    QTest::newRow("words") << "words"
                           << "常用词";
    QTest::newRow("credit") << "credit"
                            << "释义：CC-CEDICT（CC BY-SA 4.0）";
    QTest::newRow("close button") << "closeButton"
                                  << "关闭";
  }

  void everyPartHasAnAccessibleName() {
    QFETCH(QString, part);
    QFETCH(QString, name);
    pressF1(input_);
    QWidget* widget = card()->findChild<QWidget*>(part);
    QVERIFY(widget);
    QCOMPARE(QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name), name);
  }
};

QTEST_MAIN(CharacterCardTest)
#include "character_card_test.moc"
