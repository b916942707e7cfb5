// SPDX-License-Identifier: MIT
// How long the character card takes to open: from F1 in a text box to the card drawn, the first
// time (when the definitions table is read) and then for further texts. Goal: 50 ms each. Run
// over the shipped data, on any display or headless:
//   QT_QPA_PLATFORM=offscreen build/bin/card_bench
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <cstdio>

#include "dict/definitions.h"
#include "lookup/definitions.h"
#include "ui/card_facts.h"
#include "ui/card_launcher.h"
#include "ui/character_card.h"
#include "ui/form1.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  velquor::ui::Form1 form(QStringLiteral(VELQUOR_DATA_FILE));
  if (!form.load() || !QTest::qWaitForWindowActive(&form)) return 1;
  auto* box = form.findChild<QLineEdit*>(QStringLiteral("Text1"));
  QElapsedTimer load;
  load.start();
  const velquor::DefinitionTable table =
      velquor::load_definitions(QDir(QFileInfo(QStringLiteral(VELQUOR_DATA_FILE)).dir())
                                    .filePath(QStringLiteral("definitions.dat"))
                                    .toStdString());
  std::printf("the definitions table read and checked alone: %.2f ms\n",
              static_cast<double>(load.nsecsElapsed()) / 1e6);
  // The first card reads the table; 的 and 一 hold the most words, 行 the most readings.
  const char16_t* const texts[] = {u"行", u"银行", u"的", u"一", u"中华人民共和国", u"行"};
  for (const char16_t* text : texts) {
    box->setText(QString::fromUtf16(text));
    box->selectAll();
    box->setFocus();
    QElapsedTimer open;
    open.start();
    QTest::keyClick(box, velquor::ui::CardLauncher::kShortcut);
    auto* card = form.findChild<velquor::ui::CharacterCard*>();
    if (!card) {
      std::fprintf(stderr, "card_bench: F1 opened no card\n");
      return 1;
    }
    QApplication::processEvents();
    card->grab();  // every part of the card drawn
    const double ms = static_cast<double>(open.nsecsElapsed()) / 1e6;
    std::printf("%-16s %7.2f ms  %s\n", qPrintable(QString::fromUtf16(text)), ms,
                qPrintable(card->facts->text().section(QLatin1Char('\n'), 0, 0)));
    // The parts alone, without the card: the words holding the text, and all the card's facts.
    const std::u32string core = QString::fromUtf16(text).toStdU32String();
    QElapsedTimer part;
    part.start();
    const auto words = velquor::words_containing(table, core, velquor::ui::kCardWords);
    const double wordsMs = static_cast<double>(part.nsecsElapsed()) / 1e6;
    part.start();
    const velquor::ui::CardFacts facts = velquor::ui::cardFacts(table, core);
    const double factsMs = static_cast<double>(part.nsecsElapsed()) / 1e6;
    std::printf("%-16s %7.2f ms of which words holding it, %7.2f ms all facts (%zu words)\n", "", wordsMs,
                factsMs, words.size());
    card->reject();  // as Escape does: the window takes the keyboard again
    for (int wait = 0; wait < 100 && QApplication::activeWindow() != &form; ++wait) QTest::qWait(10);
  }
  return 0;
}
