// SPDX-License-Identifier: MIT
#include "form1.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <new>
#include <utility>

#include "card_facts.h"
#include "card_launcher.h"
#include "dict/readin.h"
#include "failure_message.h"
#include "steady_cursor.h"
#include "twips.h"

namespace velquor::ui {

namespace {

const QString kCaption = QStringLiteral("Velquor(修正版)");

void showFailureBox(QWidget* window, const QString& message) {
  QMessageBox::critical(window, kCaption, message);
}

// The window's text font at 9 points. Latin letters come from DejaVu Sans Mono, and the few
// signs it lacks (the zhuyin tone marks ˊ ˋ, ế ề) from DejaVu Sans: WenQuanYi Micro Hei lists
// ǎ ǐ ǒ ǔ ǘ ǚ ǜ ˊ ˋ among its characters but draws them blank, so Qt would never fall back for
// them. DejaVu's monospaced blanks are about half as wide as a Chinese character, so
// "用    把拼音隔开。" still leaves room for the separator box laid over them. Chinese characters
// and zhuyin letters, which DejaVu lacks, come from the installed Chinese faces, then SimSun where
// it exists, then the system's own.
QFont windowFont(QFont font) {
  font.setFamilies({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("DejaVu Sans"),
                    QStringLiteral("WenQuanYi Micro Hei Mono"), QStringLiteral("Noto Sans Mono CJK SC"),
                    QStringLiteral("SimSun"), QStringLiteral("NSimSun"), font.family()});
  font.setPointSize(9);
  return font;
}

// The studio name in a Kai face: the Windows name first, then the faces Linux systems install.
QFont kaiFont() {
  QFont font;
  font.setFamilies({QStringLiteral("楷体_GB2312"), QStringLiteral("KaiTi"), QStringLiteral("AR PL UKai CN"),
                    QStringLiteral("AR PL KaitiM GB")});
  font.setPointSizeF(21.75);
  font.setBold(true);
  font.setItalic(true);
  return font;
}

}  // namespace

Form1::Form1(QString dataPath, Loader loader, FailureReport report)
    : dataPath_(std::move(dataPath)),
      loader_(loader ? std::move(loader) : Loader(readin)),
      report_(report ? std::move(report) : FailureReport(showFailureBox)) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(kCaption);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(twips(5520), twips(4095));
  setFont(windowFont(font()));

  Picture1 = new Banner(this);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  Picture1->setGeometry(twips(120, 120, 5295, 975));
  Label12 = new QLabel(QStringLiteral("Tamsirel"), Picture1);
  Label12->setObjectName(QStringLiteral("Label12"));
  Label12->setFont(kaiFont());
  QPalette green = Label12->palette();
  green.setColor(QPalette::WindowText, QColor(0, 192, 0));
  Label12->setPalette(green);
  Label12->move(twips(1800), twips(120));
  Label12->adjustSize();
  Label13 = new QLabel(QStringLiteral("E-Mail: velquor@example.org"), Picture1);
  Label13->setObjectName(QStringLiteral("Label13"));
  Label13->move(twips(2040), twips(600));
  Label13->adjustSize();

  startframe = new QFrame(this);
  startframe->setObjectName(QStringLiteral("startframe"));
  startframe->setFrameStyle(QFrame::Box | QFrame::Sunken);
  startframe->setGeometry(twips(1320, 1320, 2895, 1335));
  Label7 = new QLabel(QStringLiteral("正在载入字库，请稍后。。。"), startframe);
  Label7->setObjectName(QStringLiteral("Label7"));
  Label7->move(twips(360), twips(600));
  Label7->adjustSize();

  tab1 = new TabControl(twips(295), this);
  tab1->setObjectName(QStringLiteral("tab1"));
  tab1->setGeometry(twips(120, 1200, 5295, 2775));
  page1 = new SearchPage(tables_, tab1);
  page2 = new ConvertPage(tables_, tab1);
  page3 = new CountPage(tables_, tab1);
  tab1->addPage(page1, page1->input(), QStringLiteral("拼音查汉字(&a)"));
  tab1->addPage(page2, page2->input(), QStringLiteral("汉语转拼音(&b)"));
  tab1->addPage(page3, page3->input(), QStringLiteral("汉语笔画统计(&c)"));
  tab1->hide();

  // The page being shown owns the Enter key: a command never runs on a page the user cannot see.
  connect(tab1, &TabControl::currentChanged, this, [this](int index) {
    QPushButton* const buttons[] = {page1->button(), page2->button(), page3->button()};
    if (index >= 0 && index < 3) buttons[index]->setDefault(true);
  });
  page1->Command1->setDefault(true);
  setTabOrder();
  new SteadyCursorForLongText(this);

  // The character card, from every text box and by a double click on a character found. Its
  // table, definitions.dat beside the data file, is read when the first card opens.
  auto* cards = new CardLauncher(
      this, definitionsLookup(QFileInfo(dataPath_).dir().filePath(QStringLiteral("definitions.dat"))));
  for (QLineEdit* box : findChildren<QLineEdit*>()) cards->attach(box);
  cards->openOnDoubleClick(page1->Text2);
}

// The window's fixed tab order: tab1, Label1, Text1, Label2, Text2, Command1, Label3, Text3, Label4,
// Text4, sd2, Label5, Text5, Label6, Text6, Command2, Command3, startframe, Label7, Label8, help1,
// Label9, gk, Text7, Label10, Text8, zg, Label11, Picture1, Label12, Label13. Labels and frames take
// no focus, so the chain holds the others; Tab on a page visits those of its controls in turn.
void Form1::setTabOrder() {
  QWidget* const order[] = {tab1,         page1->Text1,    page1->Text2,    page1->Command1,
                            page2->Text3, page2->Text4,    page2->sd2,      page3->Text5,
                            page3->Text6, page2->Command2, page3->Command3, page2->gk,
                            page2->Text7, page3->Text8,    page3->zg};
  for (std::size_t i = 0; i + 1 < std::size(order); ++i) QWidget::setTabOrder(order[i], order[i + 1]);
}

bool Form1::load() {
  tab1->hide();
  startframe->show();
  show();
  activateWindow();
  // Let the window, the banner and the notice be drawn before the window stops responding.
  QApplication::processEvents();
  const QString failed = QStringLiteral("无法载入字库，程序将退出。\n\n%1");
  try {
    tables_ = loader_(QFile::encodeName(dataPath_).toStdString());
  } catch (const DataFileError& e) {
    report_(this, failed.arg(failureMessage(e)));
    return false;
  } catch (const std::bad_alloc&) {
    report_(this, failed.arg(QStringLiteral("内存不足，无法读取数据文件 %1").arg(dataPath_)));
    return false;
  } catch (const std::exception&) {
    report_(this, failed.arg(QStringLiteral("读取数据文件 %1 时出错").arg(dataPath_)));
    return false;
  }
  startframe->hide();
  tab1->setCurrentIndex(0);
  tab1->show();
  page1->Text1->setFocus();
  return true;
}

void Form1::keyPressEvent(QKeyEvent* event) {
  // Escape would close a dialog; this dialog is the whole program, so it stays open.
  if (event->key() == Qt::Key_Escape) {
    event->ignore();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace velquor::ui
