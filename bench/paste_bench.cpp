// SPDX-License-Identifier: MIT
// The window under a 1,000,000-character paste into each page's input box: how long the paste and
// the page's command take until the answer is shown, then, with the text cursor left at the end
// of the answer as a user leaves it after a look, how busy the idle window stays (processor time
// over three seconds, and the longest the event loop was kept from input), and how long a click
// on the page's check box takes to show. Figures that count are measured on an X server:
//   bash bench/paste_xvfb.sh build
// It runs headless too: QT_QPA_PLATFORM=offscreen build/bin/paste_bench
#include <sys/resource.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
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

double processorSeconds() {
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  return static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
         static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
}

struct Idle {
  double cpu_percent;
  qint64 worst_stall_ms;  // the longest a 20 ms timer fired late: input waits as long
};

// Runs the event loop for ms milliseconds with nothing to do but what the window does by itself.
Idle idleFor(int ms) {
  const double cpu_before = processorSeconds();
  QElapsedTimer wall;
  wall.start();
  qint64 last = 0;
  qint64 worst = 0;
  QTimer tick;
  tick.setTimerType(Qt::PreciseTimer);
  tick.setInterval(20);
  QObject::connect(&tick, &QTimer::timeout, &tick, [&] {
    const qint64 now = wall.elapsed();
    worst = std::max(worst, now - last - 20);
    last = now;
  });
  tick.start();
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
  const double seconds = static_cast<double>(wall.elapsed()) / 1000.0;
  return {100.0 * (processorSeconds() - cpu_before) / seconds, worst};
}

// Sees a widget being painted.
class PaintWatch : public QObject {
 public:
  explicit PaintWatch(QWidget* w) { w->installEventFilter(this); }
  bool painted = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted = true;
    return QObject::eventFilter(watched, event);
  }
};

// From a click on the check box until it is painted in its new state; the worst of five clicks,
// spread over a blink of the text cursor.
qint64 clickShows(QCheckBox* box) {
  qint64 worst = 0;
  for (int i = 0; i < 5; ++i) {
    idleFor(230);
    PaintWatch watch(box);
    QElapsedTimer t;
    t.start();
    QTest::mouseClick(box, Qt::LeftButton);
    while (!watch.painted && t.elapsed() < 30'000) QCoreApplication::processEvents();
    worst = std::max(worst, t.elapsed());
  }
  return worst;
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
    const char* check;  // nullptr on the search page, which has none
    const char* what;
  };
  const Page pages[] = {
      {Qt::Key_A, "Text1", "Text2", "Command1", nullptr, "pinyin search"},
      {Qt::Key_B, "Text3", "Text4", "Command2", "sd2", "pinyin conversion"},
      {Qt::Key_C, "Text5", "Text6", "Command3", "zg", "stroke count"},
  };
  std::printf("%-18s %8s %8s %9s %9s %9s  %s\n", "page", "paste", "command", "idle CPU", "idle stall",
              "click", "input, answer (UTF-16 units)");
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
    // The user clicks into the answer and leaves the cursor at its end.
    output->setFocus();
    output->end(false);
    QApplication::processEvents();
    const Idle idle = idleFor(3000);
    const qint64 click = p.check ? clickShows(form.findChild<QCheckBox*>(QString::fromLatin1(p.check))) : -1;
    std::printf("%-18s %5lld ms %5lld ms %7.0f %% %6lld ms %6lld ms  %lld, %lld\n", p.what,
                static_cast<long long>(pasted), static_cast<long long>(answered), idle.cpu_percent,
                static_cast<long long>(idle.worst_stall_ms), static_cast<long long>(click),
                static_cast<long long>(input->text().size()), static_cast<long long>(output->text().size()));
    std::fflush(stdout);
  }
  // The lookups alone, without the boxes: what the rest of the time above is not spent on.
  const velquor::Tables tables = velquor::readin(VELQUOR_DATA_FILE);
  const std::u32string core = text.toStdU32String();
  QElapsedTimer lookups;
  lookups.start();
  const auto pinyin = velquor::ftfindpy(tables, core, {});
  const auto strokes = velquor::ftbh(tables, core, {});
  std::printf("lookups alone: conversion and count %lld ms (%zu + %zu characters)\n",
              static_cast<long long>(lookups.elapsed()), pinyin.size(), strokes.size());
  return 0;
}
