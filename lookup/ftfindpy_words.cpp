// SPDX-License-Identifier: MIT
#include "ftfindpy_words.h"

#include <cstdint>
#include <vector>

#include "dict/chartests.h"
#include "graphemes.h"
#include "join.h"
#include "polyphones.h"
#include "reading_style.h"

namespace velquor {

namespace {

// The best split of the characters from position i to the end: its cost, and the length and the
// word of its first piece (kNoWord for a character that is no word).
struct Step {
  std::uint64_t cost = 0;
  std::uint32_t length = 1;
  std::uint32_t word = WordTable::kNoWord;
};

// The usual dynamic programme, from the end of the text to its start: at each character, every
// word of the table that starts there is tried in turn, walking the trie as far as the text goes.
// On equal costs a word wins over a character that is no word, and the longer word over the
// shorter.
std::vector<Step> best_split(const WordTable& w, std::u32string_view keys) {
  const std::size_t n = keys.size();
  std::vector<Step> best(n + 1);
  for (std::size_t i = n; i-- > 0;) {
    Step step{w.unknown_cost() + best[i + 1].cost, 1, WordTable::kNoWord};
    // The signs from "0" to "z" are never part of a word: they are copied, as ftfindpy does.
    std::uint32_t node = ischn(keys[i]) ? WordTable::kNoNode : w.first(keys[i]);
    for (std::size_t j = i; node != WordTable::kNoNode;) {
      if (const std::uint32_t word = w.word_at(node); word != WordTable::kNoWord) {
        const std::uint64_t cost = w.cost(word) + best[j + 1].cost;
        if (cost <= step.cost) {  // later words are longer
          step = {cost, static_cast<std::uint32_t>(j + 1 - i), word};
        }
      }
      if (++j == n || ischn(keys[j])) break;
      node = w.next(node, keys[j]);
    }
    best[i] = step;
  }
  return best;
}

// The syllable of a word's reading that starts at pos, up to and including its tone digit.
std::u32string_view next_syllable(std::string_view reading, std::size_t& pos, std::u32string& buffer) {
  buffer.clear();
  while (pos < reading.size()) {
    const char ch = reading[pos++];
    buffer.push_back(static_cast<char32_t>(ch));
    if (ch >= '0' && ch <= '9') break;
  }
  return buffer;
}

// The model's reading where it has one, else the dictionary's.
std::u32string_view judged(const PolyphoneModel* model, PolyphoneContext ctx) {
  if (model == nullptr || !is_ideograph(ctx.keys[ctx.at])) return ctx.answer;
  const std::u32string_view reading = model->decide(ctx);
  return reading.empty() ? ctx.answer : reading;
}

}  // namespace

std::vector<std::size_t> word_pieces(const WordTable& w, std::u32string_view keys) {
  const std::vector<Step> best = best_split(w, keys);
  std::vector<std::size_t> lengths;
  for (std::size_t i = 0; i < keys.size(); i += best[i].length) lengths.push_back(best[i].length);
  return lengths;
}

std::u32string ftfindpy_words(const Tables& t, const WordTable& w, std::u32string_view ft,
                              const ConvertSettings& s, const PolyphoneModel* model) {
  std::vector<UserCharacter> chars;  // the text's user-perceived characters
  std::u32string keys;               // the first code point of each, by which it is looked up
  for_each_character(ft, [&](const UserCharacter& c) {
    chars.push_back(c);
    keys.push_back(c.key);
  });
  const std::vector<Step> best = best_split(w, keys);
  const std::u32string_view key_view = keys;  // pieces of it without copies

  Joiner out(s.separate ? std::u32string_view(s.separator) : std::u32string_view());
  std::u32string syllable, styled;
  std::size_t previous = 0;  // where the piece before this one starts
  for (std::size_t i = 0; i < keys.size(); previous = i, i += best[i].length) {
    const Step& step = best[i];
    auto rest_of = [&](std::size_t k) { return chars[k].joined(); };  // what the text joins to k
    const std::u32string_view before = key_view.substr(previous, i - previous);
    const std::size_t next = i + step.length;
    const std::u32string_view after =
        key_view.substr(next, next < keys.size() ? std::size_t{best[next].length} : std::size_t{0});
    if (step.length > 1) {
      const std::string_view reading = w.reading(step.word);
      const std::u32string_view piece = key_view.substr(i, step.length);
      std::size_t pos = 0;
      for (std::size_t k = i; k < next; ++k) {
        const std::u32string_view answer = next_syllable(reading, pos, syllable);
        out.add(styled_reading(judged(model, {key_view, k, piece, before, after, answer}), s, styled),
                rest_of(k));
      }
      continue;
    }
    std::u32string_view run = ischn(keys[i]) ? std::u32string_view()
                                             : polyphone_reading(key_view.substr(0, i), before, keys[i],
                                                                 after, key_view.substr(i + 1));
    if (run.empty()) {
      if (step.word != WordTable::kNoWord && !ischn(keys[i])) {
        std::size_t from = 0;
        run = next_syllable(w.reading(step.word), from, syllable);
      } else if (const std::size_t pos = t.pyfirst.find(keys[i]); pos != FirstIndex::npos) {
        run = entry_run(t.pytab, pos);
      } else {
        out.add(chars[i].whole);
        continue;
      }
    }
    run = judged(model, {key_view, i, key_view.substr(i, 1), before, after, run});
    out.add(styled_reading(run, s, styled), rest_of(i));
  }
  return out.take();
}

}  // namespace velquor
