// SPDX-License-Identifier: MIT
// How long the window stays busy when a 1,000,000-character text is pasted into each page's input
// box and its command runs: from the paste to the answer shown. Run (any display, or headless):
//   QT_QPA_PLATFORM=offscreen build/bin/paste_bench
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <random>

#include "dict/chartests.h"
#include "dict/readin.h"
#include "lookup/lookup.h"
#include "ui/form1.h"

namespace {

// 1,000,000 characters drawn with a fixed seed from the pinyin table's heads, with punctuation.
QString sampleText(const velquor::Tables& t) {
  std::u32string heads;
  for (char32_t ch : t.pytab) {
    if (!velquor::ischn(ch)) heads.push_back(ch);
  }
  std::mt19937 gen(7);
  std::u32string s;
  while (s.size() < 1'000'000) s.push_back(gen() % 10 == 0 ? U'，' : heads[gen() % heads.size()]);
  return QString::fromStdU32String(s);
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  velquor::ui::Form1 form(QStringLiteral(VELQUOR_DATA_FILE));
  if (!form.load()) return 1;
  const QString text = sampleText(velquor::readin(VELQUOR_DATA_FILE));
  QApplication::clipboard()->setText(text);

  struct Page {
    Qt::Key key;
    const char* input;
    const char* output;
    const char* button;
    const char* what;
  };
  const Page pages[] = {
      {Qt::Key_A, "Text1", "Text2", "Command1", "pinyin search"},
      {Qt::Key_B, "Text3", "Text4", "Command2", "pinyin conversion"},
      {Qt::Key_C, "Text5", "Text6", "Command3", "stroke count"},
  };
  for (const Page& p : pages) {
    QTest::keyClick(&form, p.key, Qt::AltModifier);
    auto* input = form.findChild<QLineEdit*>(QString::fromLatin1(p.input));
    auto* output = form.findChild<QLineEdit*>(QString::fromLatin1(p.output));
    auto* button = form.findChild<QPushButton*>(QString::fromLatin1(p.button));
    input->setFocus();
    QElapsedTimer paste;
    paste.start();
    QTest::keyClick(input, Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();
    const qint64 pasted = paste.elapsed();
    QElapsedTimer command;
    command.start();
    button->click();
    QApplication::processEvents();
    const qint64 answered = command.elapsed();
    std::printf("%-18s paste %5lld ms, command and answer %5lld ms (input %lld, answer %lld UTF-16 units)\n",
                p.what, static_cast<long long>(pasted), static_cast<long long>(answered),
                static_cast<long long>(input->text().size()), static_cast<long long>(output->text().size()));
  }
  // The lookups alone, without the boxes: what the rest of the time above is not spent on.
  const velquor::Tables tables = velquor::readin(VELQUOR_DATA_FILE);
  const std::u32string core = text.toStdU32String();
  QElapsedTimer lookups;
  lookups.start();
  const auto pinyin = velquor::ftfindpy(tables, core, {});
  const auto strokes = velquor::ftbh(tables, core, {});
  std::printf("lookups alone      conversion and count %lld ms (%zu + %zu characters)\n",
              static_cast<long long>(lookups.elapsed()), pinyin.size(), strokes.size());
  return 0;
}
