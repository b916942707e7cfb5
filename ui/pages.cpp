// SPDX-License-Identifier: MIT
#include "pages.h"

#include <QAccessible>
#include <QEvent>

#include "controls.h"
#include "lookup/lookup.h"
#include "lookup/syllable_query.h"
#include "text.h"
#include "twips.h"

namespace velquor::ui {

namespace {

// An answer is shown from its beginning, as it reads.
void showAnswer(QLineEdit* output, const std::u32string& answer) {
  output->setText(fromCore(answer));
  output->setCursorPosition(0);
}

// A status line's new message, spoken by a screen reader: QLabel tells assistive technology when
// its text changes, but a search with the same count as the last one leaves the text as it was,
// so that news is sent here.
void showStatus(QLabel* status, const QString& message) {
  if (status->text() != message) {
    status->setText(message);
  } else {
    QAccessibleEvent event(status, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
  }
  status->adjustSize();
}

// After every command the page's input is selected and focused, so the next typing replaces it.
void selectForNextInput(QLineEdit* input) {
  input->selectAll();
  input->setFocus();
}

}  // namespace

SearchPage::SearchPage(const Tables& tables, QWidget* parent) : QWidget(parent), tables_(tables) {
  Label1 = makeLabel(this, "Label1", QStringLiteral("拼音："), twips(480, 720, 540, 180), Size::ToText);
  Text1 = makeTextBox(this, "Text1", twips(1320, 720, 2415, 270));
  Command1 = makeButton(this, "Command1", QStringLiteral("查找"), twips(3960, 1080, 855, 375));
  Label2 = makeLabel(this, "Label2", QStringLiteral("汉字："), twips(480, 1200, 540, 180), Size::ToText);
  Text2 = makeTextBox(this, "Text2", twips(1320, 1200, 2415, 270));
  Text2->setReadOnly(true);
  help1 = makeLabel(this, "help1", QStringLiteral("输入拼音，按查找按钮。"), twips(1560, 1560, 1980, 180),
                    Size::ToText);
  Label8 =
      makeWrappedLabel(this, "Label8",
                       QStringLiteral("拼音只能是单个的，不能是词组，如果你查找的汉字的拼音带有声调，"
                                      "那么你要用1 2 3 4表示拼音的声调，无声调就填写5。(例如： ni3 de5)"),
                       twips(240, 2040, 4935, 540));
  // Screen readers name each box by its label. help1 keeps no name of its own, so its text is its
  // name and a new message reaches them as a name change.
  Label1->setBuddy(Text1);
  Label2->setBuddy(Text2);
  Text1->installEventFilter(this);
  connect(Command1, &QPushButton::clicked, this, &SearchPage::find);
}

bool SearchPage::eventFilter(QObject* watched, QEvent* event) {
  // Entering the pinyin box gives the Enter key back to 查找; doing so twice changes nothing.
  if (watched == Text1 && event->type() == QEvent::FocusIn) Command1->setDefault(true);
  return QWidget::eventFilter(watched, event);
}

void SearchPage::find() {
  // The pinyin is searched as the user means it (nǐ, lü, Ni3, ｎｉ３), exactly as velquor-cli does.
  if (!Text1->text().isEmpty()) showAnswer(Text2, pyfingft(tables_, syllable_query(toCore(Text1->text()))));
  const qsizetype found = static_cast<qsizetype>(toCore(Text2->text()).size());
  showStatus(help1,
             found == 0 ? QStringLiteral("一个也没有找到。") : QStringLiteral("一共找到 %1 个。").arg(found));
  selectForNextInput(Text1);
}

ConvertPage::ConvertPage(const Tables& tables, QWidget* parent) : QWidget(parent), tables_(tables) {
  Label3 = makeLabel(this, "Label3", QStringLiteral("汉语："), twips(480, 720, 1095, 255));
  Text3 = makeTextBox(this, "Text3", twips(1320, 720, 2415, 270));
  sd2 = makeCheckBox(this, "sd2", QStringLiteral("带声调"), false, twips(3960, 720, 975, 255));
  Command2 = makeButton(this, "Command2", QStringLiteral("转换"), twips(3960, 1080, 855, 375));
  Label4 = makeLabel(this, "Label4", QStringLiteral("拼音："), twips(480, 1200, 540, 180), Size::ToText);
  Text4 = makeTextBox(this, "Text4", twips(1320, 1200, 2415, 270));
  // The separator box lies over the run of blanks in the caption.
  gk = makeCheckBox(this, "gk", QStringLiteral("用    把拼音隔开。"), true, twips(1320, 1560, 2415, 255));
  Text7 = makeTextBox(this, "Text7", twips(1800, 1560, 255, 270));
  Text7->setText(QStringLiteral(" "));
  Text7->setAlignment(Qt::AlignCenter);
  Label9 =
      makeWrappedLabel(this, "Label9",
                       QStringLiteral("汉语可以输入多个汉字，可以输入词组或句子，若是符号，程序会照抄下来，"
                                      "如果要有声调，请选中声调复选框。"),
                       twips(240, 2040, 4935, 540));
  Label3->setBuddy(Text3);
  Label4->setBuddy(Text4);
  // The caption's blanks are where the separator box lies; read aloud, both need words.
  gk->setAccessibleName(QStringLiteral("用分隔符把拼音隔开"));
  Text7->setAccessibleName(QStringLiteral("拼音分隔符"));
  Text7->setAccessibleDescription(
      QStringLiteral("转换结果里两个拼音之间的符号，选中“用分隔符把拼音隔开”时使用"));
  connect(Text3, &QLineEdit::textChanged, this, [this] { Command2->setDefault(true); });
  connect(Command2, &QPushButton::clicked, this, &ConvertPage::convert);
}

void ConvertPage::convert() {
  if (!Text3->text().isEmpty()) {
    const ConvertSettings settings{gk->isChecked(), toCore(Text7->text()), sd2->isChecked()};
    showAnswer(Text4, ftfindpy(tables_, toCore(Text3->text()), settings));
  }
  selectForNextInput(Text3);
}

CountPage::CountPage(const Tables& tables, QWidget* parent) : QWidget(parent), tables_(tables) {
  Label5 = makeLabel(this, "Label5", QStringLiteral("汉语："), twips(480, 720, 735, 255));
  Text5 = makeTextBox(this, "Text5", twips(1320, 720, 2415, 270));
  zg = makeCheckBox(this, "zg", QStringLiteral("总共笔画"), true, twips(3960, 720, 1095, 255));
  Command3 = makeButton(this, "Command3", QStringLiteral("统计"), twips(3960, 1080, 855, 375));
  Label6 = makeLabel(this, "Label6", QStringLiteral("笔画："), twips(480, 1200, 540, 180), Size::ToText);
  Text6 = makeTextBox(this, "Text6", twips(1320, 1200, 2415, 270));
  Label11 = makeLabel(this, "Label11", QStringLiteral("用    把笔画隔开。"), twips(1560, 1560, 1455, 255));
  Text8 = makeTextBox(this, "Text8", twips(1800, 1560, 255, 270));
  Text8->setText(QStringLiteral(","));
  Text8->setAlignment(Qt::AlignCenter);
  Label10 = makeWrappedLabel(this, "Label10", QStringLiteral("汉语可以输入多个汉字，可以输入词组或句子。"),
                             twips(240, 2040, 4935, 540));
  Label5->setBuddy(Text5);
  Label6->setBuddy(Text6);
  Text8->setAccessibleName(QStringLiteral("笔画分隔符"));
  Text8->setAccessibleDescription(QStringLiteral("逐字统计时两个笔画数之间的符号，不选“总共笔画”时使用"));
  connect(Text5, &QLineEdit::textChanged, this, [this] { Command3->setDefault(true); });
  connect(Command3, &QPushButton::clicked, this, &CountPage::count);
}

void CountPage::count() {
  if (!Text5->text().isEmpty()) {
    const CountSettings settings{zg->isChecked(), toCore(Text8->text())};
    showAnswer(Text6, ftbh(tables_, toCore(Text5->text()), settings));
  }
  selectForNextInput(Text5);
}

}  // namespace velquor::ui
