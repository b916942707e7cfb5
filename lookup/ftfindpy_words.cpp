// SPDX-License-Identifier: MIT
#include "ftfindpy_words.h"

#include <algorithm>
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

// The text cut into user-perceived characters: where each ends, and its first code point, by
// which it is looked up.
struct ClusterList {
  std::vector<std::size_t> ends;
  std::u32string keys;
};

ClusterList clusters_of(std::u32string_view ft) {
  ClusterList c;
  for (std::size_t start = 0; start < ft.size(); start = c.ends.back()) {
    c.ends.push_back(cluster_end(ft, start));
    c.keys.push_back(ft[start]);
  }
  return c;
}

// Converts the first count of the user-perceived characters of ft (their ends, their keys). No word of the
// table may run past character count: the split of those characters is then the one the whole text has. The
// characters from count on, and the piece in front of ft (before: the keys of the last piece of
// the text before ft), are only read by the polyphone rules, which look one character and one
// piece beyond the character they read. before becomes the last piece converted.
std::u32string convert(const Tables& t, const WordTable& w, std::u32string_view ft,
                       const std::vector<std::size_t>& ends, std::u32string_view cluster_keys,
                       std::size_t count, std::u32string& before, const ConvertSettings& s,
                       JoinState& state) {
  const std::u32string keys = before + std::u32string(cluster_keys);  // the context, then the characters
  const std::u32string_view key_view = keys;                          // pieces of it without copies
  const std::size_t offset = before.size();
  const std::vector<Step> best = best_split(w, key_view.substr(offset, count));

  Joiner out(s.separate ? std::u32string_view(s.separator) : std::u32string_view(), state);
  std::u32string syllable, styled;
  std::size_t previous = 0;  // where the piece before this one starts, counted in keys
  for (std::size_t i = 0; i < count; previous = offset + i, i += best[i].length) {
    const Step& step = best[i];
    auto rest_of = [&](std::size_t k) {  // what the text joins to character k
      const std::size_t start = k == 0 ? 0 : ends[k - 1];
      return ft.substr(start + 1, ends[k] - start - 1);
    };
    if (step.length > 1) {
      const std::string_view reading = w.reading(step.word);
      std::size_t pos = 0;
      for (std::size_t k = i; k < i + step.length; ++k) {
        const std::u32string_view raw = next_syllable(reading, pos, syllable);
        out.add_syllable(raw, styled_reading(raw, s, styled), rest_of(k));
      }
      continue;
    }
    const std::size_t at = offset + i;  // the character, counted in keys
    const std::u32string_view piece_before = key_view.substr(previous, at - previous);
    // The rules read only the first character of the piece after.
    const std::size_t after_end = i + 1 < count ? at + 1 + best[i + 1].length : at + 2;
    const std::u32string_view piece_after = key_view.substr(at + 1, after_end - (at + 1));
    std::u32string_view run = ischn(keys[at])
                                  ? std::u32string_view()
                                  : polyphone_reading(key_view.substr(0, at), piece_before, keys[at],
                                                      piece_after, key_view.substr(at + 1));
    if (run.empty()) {
      if (step.word != WordTable::kNoWord && !ischn(keys[at])) {
        std::size_t from = 0;
        run = next_syllable(w.reading(step.word), from, syllable);
      } else if (const std::size_t pos = t.pyfirst.find(keys[at]); pos != FirstIndex::npos) {
        run = entry_run(t.pytab, pos);
      } else {
        const std::size_t start = i == 0 ? 0 : ends[i - 1];
        out.add(ft.substr(start, ends[i] - start));
        continue;
      }
    }
    out.add_syllable(run, styled_reading(run, s, styled), rest_of(i));
  }
  before = keys.substr(previous, offset + count - previous);
  state = out.state();
  return out.take();
}

// Whether a word of the table that starts before character k could run past it: some start
// within the longest word's reach of k from which the trie follows the text to k and beyond.
bool word_crosses(const WordTable& w, std::u32string_view keys, std::size_t k, std::size_t longest) {
  for (std::size_t i = k - std::min(k, longest - 1); i < k; ++i) {
    std::uint32_t node = ischn(keys[i]) ? WordTable::kNoNode : w.first(keys[i]);
    for (std::size_t j = i + 1; node != WordTable::kNoNode && j <= k; ++j) {
      node = ischn(keys[j]) ? WordTable::kNoNode : w.next(node, keys[j]);
    }
    if (node != WordTable::kNoNode) return true;
  }
  return false;
}

}  // namespace

std::size_t longest_word(const WordTable& w) {
  std::size_t longest = 1;
  for (std::uint32_t word = 0; word < w.word_count(); ++word) {
    const std::string_view reading = w.reading(word);
    const auto syllables = static_cast<std::size_t>(
        std::count_if(reading.begin(), reading.end(), [](char ch) { return ch >= '0' && ch <= '9'; }));
    longest = std::max(longest, syllables);
  }
  return longest;
}

std::u32string ftfindpy_words(const Tables& t, const WordTable& w, std::u32string_view ft,
                              const ConvertSettings& s) {
  const ClusterList c = clusters_of(ft);
  std::u32string before;
  JoinState fresh;
  return convert(t, w, ft, c.ends, c.keys, c.keys.size(), before, s, fresh);
}

WordsInPieces::WordsInPieces(const Tables& t, const WordTable& w, const ConvertSettings& s,
                             std::size_t piece_length)
    : t_(t),
      w_(w),
      s_(s),
      longest_(longest_word(w)),
      piece_length_(std::max<std::size_t>(piece_length, 1)),
      next_try_(piece_length_) {}

std::u32string WordsInPieces::add(std::u32string_view text) {
  pending_ += text;
  if (pending_.size() < next_try_) return {};
  const ClusterList c = clusters_of(pending_);
  // The last character may still take what the next piece joins to it: only the boundaries in
  // front of it are certain. Look for a cut from the end back; when there is none, the next look
  // comes after piece_length more code points, so the scans cost a bounded amount per character.
  const std::size_t certain = c.keys.size() - 1;
  std::size_t cut = 0;
  for (std::size_t k = certain; k > 0 && cut == 0; --k) {
    if (!word_crosses(w_, c.keys, k, longest_)) cut = k;
  }
  // A stretch of several pieces where words overlap everywhere (哈哈哈... with 哈哈 a word) is cut
  // anyway, at its last certain boundary, to keep memory bounded.
  if (cut == 0 && pending_.size() >= 4 * piece_length_) cut = certain;
  if (cut == 0) {
    next_try_ = pending_.size() + piece_length_;
    return {};
  }
  return answer(cut, c.ends, c.keys);
}

std::u32string WordsInPieces::finish() {
  const ClusterList c = clusters_of(pending_);
  std::u32string out = answer(c.keys.size(), c.ends, c.keys);
  before_.clear();
  state_ = {};
  return out;
}

std::u32string WordsInPieces::answer(std::size_t count, const std::vector<std::size_t>& ends,
                                     std::u32string_view keys) {
  std::u32string out = convert(t_, w_, pending_, ends, keys, count, before_, s_, state_);
  const std::size_t used = count == 0 ? 0 : ends[count - 1];
  pending_.erase(0, used);
  next_try_ = pending_.size() + piece_length_;
  return out;
}

}  // namespace velquor
