// SPDX-License-Identifier: MIT
#include "card_facts.h"

#include <QFile>
#include <memory>
#include <optional>
#include <vector>

#include "lookup/definitions.h"
#include "text.h"

namespace velquor::ui {

namespace {

// Whether text is written in traditional characters: the first entry that holds it holds it in
// its traditional form only. Text found nowhere, or written alike in both scripts, is simplified.
bool writtenTraditional(const std::vector<Definition>& found, std::u32string_view text) {
  for (const Definition& d : found) {
    if (d.simplified.find(text) != std::u32string::npos) return false;
    if (d.traditional.find(text) != std::u32string::npos) return true;
  }
  return false;
}

QStringList sensesOf(const Definition& d) {
  QStringList senses;
  for (const std::u32string& sense : d.senses) senses << fromCore(sense);
  return senses;
}

}  // namespace

CardFacts cardFacts(const DefinitionTable& table, std::u32string_view text) {
  CardFacts facts;
  facts.text = fromCore(std::u32string(text));
  const std::vector<Definition> entries = define_word(table, text);
  const std::vector<Definition> words = words_containing(table, text, kCardWords);
  std::vector<Definition> all = entries;
  all.insert(all.end(), words.begin(), words.end());
  const bool traditional = writtenTraditional(all, text);
  facts.traditional = traditional;

  for (const Definition& d : entries) {
    const std::u32string& other = traditional ? d.simplified : d.traditional;
    facts.entries.append(
        {fromCore(marked_reading(d)), other == text ? QString() : fromCore(other), sensesOf(d)});
  }
  for (const Definition& d : words) {
    facts.words.append({fromCore(traditional ? d.traditional : d.simplified), fromCore(marked_reading(d)),
                        d.senses.empty() ? QString() : fromCore(d.senses.front())});
  }

  // The strokes of every character, summed; unknown as soon as one character's count is.
  for (const char32_t ch : text) {
    const std::optional<CharacterBuild> build = character_build(table, ch);
    if (!build) {
      facts.strokes = 0;
      break;
    }
    facts.strokes += static_cast<int>(build->total_strokes);
  }
  if (text.size() == 1) {
    if (const std::optional<CharacterBuild> build = character_build(table, text.front());
        build && build->radical != 0) {
      facts.radical = fromCore(std::u32string(1, build->radical));
      facts.strokesBeyondRadical = static_cast<int>(build->residual_strokes);
    }
  }
  return facts;
}

CardLookup definitionsLookup(const QString& path) {
  auto table = std::make_shared<std::optional<DefinitionTable>>();
  return [table, path](const QString& text) {
    if (!*table) *table = load_definitions(QFile::encodeName(path).toStdString());
    return cardFacts(**table, toCore(text));
  };
}

}  // namespace velquor::ui
