// SPDX-License-Identifier: MIT
// What the character card shows of a character or word, gathered from the definitions table:
// its readings with their senses, how it is written, and the most used words that hold it.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <string_view>

#include "dict/definitions.h"

namespace velquor::ui {

// One dictionary entry of the text: a reading and what the text means when read so.
struct CardEntry {
  QString reading;     // tone marks, syllables apart: yín háng
  QString otherForm;   // the traditional form of simplified text or the other way; empty when one
  QStringList senses;  // English, in the dictionary's order
};

// A word holding the text, with its reading and first sense: 银行 yín háng bank.
struct CardWord {
  QString word;
  QString reading;
  QString firstSense;
};

struct CardFacts {
  QString text;                  // the character or word looked up
  bool traditional = false;      // text is written in traditional characters
  QList<CardEntry> entries;      // most used reading first; empty when the dictionary lacks the text
  int strokes = 0;               // all of the text's strokes; 0 when some character's count is unknown
  QString radical;               // a single character's radical, as a character; empty otherwise
  int strokesBeyondRadical = 0;  // negative where the radical has more strokes than the character
  QList<CardWord> words;         // the most used words holding it, in the text's own script
};

// How many words the card lists.
inline constexpr std::size_t kCardWords = 10;

// The facts of text, looked up in the table in the script it is written in: 銀行 shows its
// simplified form 银行 as the other form and lists words in traditional characters.
CardFacts cardFacts(const DefinitionTable& table, std::u32string_view text);

// What the card shows of a text; it throws DataFileError while the table cannot be read.
using CardLookup = std::function<CardFacts(const QString& text)>;

// The facts of texts from the definitions table at path. The table is read at the first lookup,
// so the window starts as fast without it; a table that cannot be read is tried again next time.
CardLookup definitionsLookup(const QString& path);

}  // namespace velquor::ui
