// SPDX-License-Identifier: MIT
#include "ftfindpy_words.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "dict/chartests.h"
#include "dict/user_words.h"
#include "graphemes.h"
#include "join.h"
#include "names.h"
#include "names_in_text.h"
#include "polyphones.h"
#include "reading_style.h"
#include "sign_runs.h"

namespace velquor {

namespace {

// The best split of the characters from position i to the end: how many of them no user word
// covers, its cost, and the length and the word of its first piece (kNoWord for a character that
// is no word; user, for a user word of two characters or more).
struct Step {
  std::uint64_t uncovered = 0;
  std::uint64_t cost = 0;
  std::uint32_t length = 1;
  std::uint32_t word = WordTable::kNoWord;
  std::uint32_t user = UserWords::kNoWord;
};

// Whether a split of uncovered characters and cost is no worse than one of uncovered_so_far and
// cost_so_far: the user's words first (the fewest characters outside them), then the most probable
// split. Which wins cannot be foretold: the answer is computed (no branch), for the conversion to
// choose by data (conditional moves), where the processor would guess a branch wrong about as
// often as right.
bool no_worse(std::uint64_t uncovered, std::uint64_t cost, std::uint64_t uncovered_so_far,
              std::uint64_t cost_so_far) {
  return (uncovered < uncovered_so_far) | ((uncovered == uncovered_so_far) & (cost <= cost_so_far));
}

// A node of the trie, the word that ends there and its cost.
struct Reached {
  std::uint32_t node = WordTable::kNoNode;
  std::uint32_t word = WordTable::kNoWord;
  std::uint32_t cost = 0;
};

// Storage for the splits and the characters of a text, kept by each thread from one text to the
// next: a line of a few dozen characters would otherwise cost several allocations.
struct SplitStorage {
  std::vector<Step> best;
  std::vector<Reached> first, second;
  std::u32string keys;
};

SplitStorage& split_storage() {
  thread_local SplitStorage storage;
  return storage;
}

// The node, with the word that ends there and its cost (none for kNoNode).
Reached reach(const WordTable& w, std::uint32_t node) {
  const std::uint32_t word = node == WordTable::kNoNode ? WordTable::kNoWord : w.word_at(node);
  return Reached{node, word, word != WordTable::kNoWord ? w.cost(word) : 0};
}

// The steps of best_split (below), from the end of the text to its start, once the first two
// steps into the trie are known from every character. Without user words of two characters or
// more, every split from a character leaves all its characters outside them: kUserSplits false
// leaves the count out, compares the costs alone, and gives steps whose count is 0.
template <bool kUserSplits>
void take_steps(const WordTable& w, const UserWords* user, std::u32string_view keys,
                const std::vector<Reached>& first, const std::vector<Reached>& second,
                std::vector<Step>& best) {
  const std::size_t n = keys.size();
  for (std::size_t i = n; i-- > 0;) {
    std::uint64_t uncovered_so_far = kUserSplits ? best[i + 1].uncovered + 1 : 0;
    std::uint64_t cost_so_far = w.unknown_cost() + best[i + 1].cost;
    std::uint32_t length_so_far = 1, word_so_far = WordTable::kNoWord;
    Reached reached = first[i];
    for (std::size_t j = i; reached.node != WordTable::kNoNode;) {
      const std::uint64_t uncovered = kUserSplits ? best[j + 1].uncovered + (j + 1 - i) : 0;
      const std::uint64_t cost = reached.cost + best[j + 1].cost;
      // Later words are longer, and win ties.
      const bool wins =
          (reached.word != WordTable::kNoWord) & no_worse(uncovered, cost, uncovered_so_far, cost_so_far);
      uncovered_so_far = wins ? uncovered : uncovered_so_far;
      cost_so_far = wins ? cost : cost_so_far;
      length_so_far = wins ? static_cast<std::uint32_t>(j + 1 - i) : length_so_far;
      word_so_far = wins ? reached.word : word_so_far;
      if (++j == n || ischn(keys[j])) break;
      reached = j == i + 1 ? second[i] : reach(w, w.next(reached.node, keys[j]));
    }
    Step step{uncovered_so_far, cost_so_far, length_so_far, word_so_far};
    if constexpr (kUserSplits) {
      std::uint32_t at = user->first(keys[i]);
      for (std::size_t j = i; at != UserWords::kNoNode;) {
        if (const std::uint32_t word = user->word_at(at); word != UserWords::kNoWord && j > i) {
          if (no_worse(best[j + 1].uncovered, best[j + 1].cost, step.uncovered, step.cost)) {
            step = {best[j + 1].uncovered, best[j + 1].cost, static_cast<std::uint32_t>(j + 1 - i),
                    WordTable::kNoWord, word};
          }
        }
        if (++j == n) break;
        at = user->next(at, keys[j]);
      }
    }
    best[i] = step;
  }
}

// The usual dynamic programme, from the end of the text to its start: at each character, every
// word of the table that starts there is tried in turn, walking the trie as far as the text goes,
// then every user word of two characters or more. A user word that fits wins: the split covers
// as many characters with user words as it can, and is the most probable among those. On equal
// costs a word wins over a character that is no word, the longer word over the shorter, and a
// user word over the table's.
// The split is kept in this thread's storage: it holds until the thread's next split.
const std::vector<Step>& best_split(const WordTable& w, const UserWords* user, std::u32string_view keys) {
  const std::size_t n = keys.size();
  SplitStorage& storage = split_storage();
  // Every step is written below before it is read, but the one past the last character, so the
  // arrays are not filled first: resize only sets the elements it adds.
  std::vector<Step>& best = storage.best;
  best.resize(n + 1);
  best[n] = Step{};
  // The first two steps into the trie from every character, with the words they end, looked up
  // first, each lookup apart from the others: the processor then makes several lookups' reads of
  // memory at once, where the search below waits for each in turn. Most words that start at a
  // character end within two characters of it.
  std::vector<Reached>& first = storage.first;
  std::vector<Reached>& second = storage.second;
  first.resize(n);
  second.resize(n);
  // The signs from "0" to "z" are never part of a word: they are copied, as ftfindpy does. The
  // second step from a character follows the first step from the next one, in the same pass.
  if (n > 0) first[0] = reach(w, ischn(keys[0]) ? WordTable::kNoNode : w.first(keys[0]));
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const bool in_words = !ischn(keys[i + 1]);
    first[i + 1] = reach(w, in_words ? w.first(keys[i + 1]) : WordTable::kNoNode);
    second[i] = reach(w, first[i].node != WordTable::kNoNode && in_words ? w.next(first[i].node, keys[i + 1])
                                                                         : WordTable::kNoNode);
  }
  if (user != nullptr && user->has_longer_words()) {
    take_steps<true>(w, user, keys, first, second, best);
  } else {
    take_steps<false>(w, user, keys, first, second, best);
  }
  return best;
}

// The syllable of a word's reading that starts at pos, up to and including its tone digit.
std::u32string_view next_syllable(std::string_view reading, std::size_t& pos, std::u32string& buffer) {
  std::size_t end = pos;
  while (end < reading.size() && (reading[end] < '0' || reading[end] > '9')) ++end;
  end = std::min(end + 1, reading.size());
  buffer.resize(end - pos);
  for (std::size_t k = 0; k < buffer.size(); ++k) buffer[k] = static_cast<unsigned char>(reading[pos + k]);
  pos = end;
  return buffer;
}

// Whether the model may judge ch: most characters it has no rules for are told apart here,
// before their context is gathered.
bool judges(const PolyphoneModel* model, char32_t ch) {
  return model != nullptr && is_ideograph(ch) && model->may_decide(ch);
}

// The model's reading where it has one, else the dictionary's, for a character judges allows.
std::u32string_view judged(const PolyphoneModel& model, const PolyphoneContext& ctx) {
  const std::u32string_view reading = model.decide(ctx);
  return reading.empty() ? ctx.answer : reading;
}

// The reading of the character at keys[at], standing alone, as part of a person's name: the
// surname's reading where a name begins there, then its given name's characters by their
// given-name readings, up to given_end (counted in characters, as i is); empty where it is none
// or has no reading of its own there.
std::u32string_view name_reading(const NameCues& names, const WordTable& w, std::u32string_view keys,
                                 std::size_t at, std::size_t i, std::size_t& given_end,
                                 std::u32string& buffer) {
  std::string_view reading;
  if (i < given_end) {
    reading = built_in_given_names().reading_alone(keys[at]);
  } else if (names.is_surname(keys[at])) {
    const NameCues::Name name = names.name_at(w, keys, at);
    if (!name.found) return {};
    given_end = i + 1 + name.given;
    reading = built_in_surnames().reading_alone(keys[at]);
  }
  std::size_t from = 0;
  return reading.empty() ? std::u32string_view() : next_syllable(reading, from, buffer);
}

// The text cut into user-perceived characters: where each ends, and its first code point, by
// which it is looked up. The two replace what they held, keeping their room. Each character is
// also shown to also, with its number, for what a caller looks for on the same walk.
template <typename Also>
void clusters_of(std::u32string_view ft, std::vector<std::size_t>& ends, std::u32string& keys, Also&& also) {
  // At most one character a code point: written through pointers, then cut to their number.
  ends.resize(ft.size());
  keys.resize(ft.size());
  std::size_t* end_at = ends.data();
  char32_t* key_at = keys.data();
  std::size_t end = 0;
  for_each_character(ft, [&](const UserCharacter& ch) {
    also(ch, static_cast<std::size_t>(key_at - keys.data()));
    end += ch.whole.size();
    *end_at++ = end;
    *key_at++ = ch.key;
  });
  ends.resize(static_cast<std::size_t>(end_at - ends.data()));
  keys.resize(static_cast<std::size_t>(key_at - keys.data()));
}

void clusters_of(std::u32string_view ft, std::vector<std::size_t>& ends, std::u32string& keys) {
  clusters_of(ft, ends, keys, [](const UserCharacter&, std::size_t) {});
}

// The answer as text, joined as it is made: the string functions' way, with no piece between.
class JoinedAnswer {
 public:
  JoinedAnswer(const ConvertSettings& s, JoinState state)
      : s_(s),
        out_(s.separate ? std::u32string_view(s.separator) : std::u32string_view(), state,
             takes_apostrophe(s)) {}
  void copied(std::u32string_view whole) { out_.add(whole); }
  // The end of a text of its own: a line feed, then a new text.
  void end_line() { out_.end_line(); }
  // A character read as raw; what the text joins to it follows its reading.
  void read(std::u32string_view whole, std::u32string_view raw) {
    out_.add_syllable(raw, styled_reading(raw, s_, styled_), whole.substr(1));
  }
  JoinState state() const { return out_.state(); }
  void reserve_for(std::size_t length) { out_.reserve_for(length); }
  void write_into(std::u32string&& room) { out_.write_into(std::move(room)); }
  std::u32string take() { return out_.take(); }

 private:
  const ConvertSettings& s_;
  Joiner out_;
  std::u32string styled_;
};

// The answer as pieces, handed to a sink a batch at a time so the batch stays small.
class PiecesAnswer {
 public:
  PiecesAnswer(PieceBuffer& buffer, PieceSink& sink) : buffer_(buffer), sink_(sink) {}
  ~PiecesAnswer() { buffer_.put_to(sink_); }
  PiecesAnswer(const PiecesAnswer&) = delete;
  PiecesAnswer& operator=(const PiecesAnswer&) = delete;
  void copied(std::u32string_view whole) {
    buffer_.copied(whole);
    hand_on_when_full();
  }
  void read(std::u32string_view whole, std::u32string_view raw) {
    buffer_.read(whole, raw);
    hand_on_when_full();
  }

 private:
  void hand_on_when_full() {
    if (buffer_.size() >= kBatch) buffer_.put_to(sink_);
  }
  static constexpr std::size_t kBatch = 1024;
  PieceBuffer& buffer_;
  PieceSink& sink_;
};

// A text already split: its characters as the text holds them, from ft_start in ft, each ending
// where ends says; keys, the context then their keys, the characters starting at offset; and the
// best split of the characters, best[i] for the character at offset + i.
struct SplitText {
  std::u32string_view ft;
  const std::size_t* ends;
  std::size_t ft_start;
  std::u32string_view keys;
  std::size_t offset;
  const Step* best;
};

// convert, below, over a text already split.
template <typename Emit>
void convert_split(const Tables& t, const WordTable& w, const SplitText& text, std::size_t count,
                   std::size_t split, WordsContext& context, const PolyphoneModel* model, Emit& emit,
                   const UserWords* user, bool by_words, const NameCues* names);

// Converts the first count of the user-perceived characters of ft (their ends, their keys), split
// as the first `split` of them are (count <= split <= the number of characters), giving each
// character to emit as read (its whole text and its reading) or copied. No word of the table may
// run past character split, nor past character count: the split of those characters is then the
// one the whole text has, and so is the piece after each converted one. The characters after
// count, and the context in front of ft, are only read by the polyphone rules and the model, which
// look two characters and one piece either way. context becomes the end of what was converted.
// The user's words (null: none) win over the table's. Without by_words, each character is read
// as ftfindpy reads it, by pytab alone, and only the user's words are found in the text. With
// names, a surname standing alone that begins a person's name is read as a surname, and the
// characters of its given name standing alone by their given-name readings; the recogniser looks
// NameCues::kReach characters past the surname, which must be there unless the text ends.
template <typename Emit>
void convert(const Tables& t, const WordTable& w, std::u32string_view ft,
             const std::vector<std::size_t>& ends, std::u32string_view cluster_keys, std::size_t count,
             std::size_t split, WordsContext& context, const PolyphoneModel* model, Emit& emit,
             const UserWords* user = nullptr, bool by_words = true, const NameCues* names = nullptr) {
  std::u32string& keys = split_storage().keys;  // the context, then the characters
  keys.assign(context.keys).append(cluster_keys);
  const std::u32string_view key_view = keys;  // pieces of it without copies
  const std::size_t offset = context.keys.size();
  const std::vector<Step>& best = best_split(w, user, key_view.substr(offset, split));
  convert_split(t, w, {ft, ends.data(), 0, key_view, offset, best.data()}, count, split, context, model, emit,
                user, by_words, names);
}

template <typename Emit>
void convert_split(const Tables& t, const WordTable& w, const SplitText& text, std::size_t count,
                   std::size_t split, WordsContext& context, const PolyphoneModel* model, Emit& emit,
                   const UserWords* user, bool by_words, const NameCues* names) {
  const std::u32string_view ft = text.ft, keys = text.keys;
  const std::size_t* const ends = text.ends;
  const std::size_t offset = text.offset;
  const Step* const best = text.best;
  const std::u32string_view cluster_keys = keys.substr(offset);

  std::u32string syllable;
  // Character k as the text holds it. The ends are the walk's over ft, each within it and after
  // the one before, so the view is made without substr's check.
  auto whole_of = [&](std::size_t k) {
    const std::size_t start = k == 0 ? text.ft_start : ends[k - 1];
    return std::u32string_view(ft.data() + start, ends[k] - start);
  };
  std::size_t previous = offset - context.last_piece;  // where the piece before this one starts, in keys
  std::size_t given_end = context.given_left;          // the end of a given name found, in characters
  for (std::size_t i = 0; i < count; previous = offset + i, i += best[i].length) {
    const Step& step = best[i];
    const std::size_t at = offset + i;  // the piece's first character, counted in keys
    if (by_words && is_run_sign(keys[at])) {
      // A Latin word or a number, which no word of the table holds, is copied whole. The polyphone
      // rules and the model still see its characters one by one, as the split has them.
      const std::size_t end = run_end(cluster_keys.substr(0, count), i);
      if (end > i + 1) {
        const std::size_t start = i == 0 ? text.ft_start : ends[i - 1];
        emit.copied(ft.substr(start, ends[end - 1] - start));
        i = end - 1;  // the loop goes on after the run's last character
        continue;
      }
    }
    if (step.word == WordTable::kNoWord && step.user == UserWords::kNoWord && !is_ideograph(keys[at]) &&
        t.pyfirst.find(keys[at]) == FirstIndex::npos) {
      // A sign that no word holds and pytab does not read (a space, a punctuation mark): the user's
      // words, the rules, the model and the names hold ideographs only, so it is copied without
      // the context they need.
      emit.copied(whole_of(i));
      continue;
    }
    const std::u32string_view before = keys.substr(previous, at - previous);
    const std::size_t next = i + step.length;
    const std::u32string_view after =
        keys.substr(offset + next, next < split ? std::size_t{best[next].length} : std::size_t{0});
    if (step.user != UserWords::kNoWord) {  // the user's reading, which nothing changes
      const std::string_view reading = user->reading(step.user);
      std::size_t pos = 0;
      for (std::size_t k = i; k < next; ++k) emit.read(whole_of(k), next_syllable(reading, pos, syllable));
      continue;
    }
    if (step.length > 1) {
      const std::u32string_view piece = keys.substr(at, step.length);
      for (std::size_t k = i; k < next; ++k) {
        const std::u32string_view answer = w.syllable(step.word, k - i);
        emit.read(whole_of(k), judges(model, keys[offset + k])
                                   ? judged(*model, {keys, offset + k, piece, before, after, answer})
                                   : answer);
      }
      continue;
    }
    if (const std::string_view own = user ? user->reading_alone(keys[at]) : std::string_view();
        !own.empty()) {
      std::size_t from = 0;  // a character the user gave a reading of its own
      emit.read(whole_of(i), next_syllable(own, from, syllable));
      continue;
    }
    if (names != nullptr && by_words && (i < given_end || names->is_surname(keys[at]))) {
      // A person's name: read as a name, which neither the rules nor the model change.
      if (const std::u32string_view name = name_reading(*names, w, keys, at, i, given_end, syllable);
          !name.empty()) {
        emit.read(whole_of(i), name);
        continue;
      }
    }
    std::u32string_view run =
        !by_words || ischn(keys[at]) || !has_polyphone_rules(keys[at])
            ? std::u32string_view()
            : polyphone_reading(keys.substr(0, at), before, keys[at], after, keys.substr(at + 1));
    if (run.empty()) {
      if (step.word != WordTable::kNoWord && !ischn(keys[at])) {
        run = w.syllable(step.word, 0);
      } else if (const std::size_t pos = t.pyfirst.find(keys[at]); pos != FirstIndex::npos) {
        run = entry_run(t.pytab, pos);
      } else {
        emit.copied(whole_of(i));
        continue;
      }
    }
    emit.read(whole_of(i), judges(model, keys[at])
                               ? judged(*model, {keys, at, keys.substr(at, 1), before, after, run})
                               : run);
  }
  const std::size_t end = offset + count;
  const std::size_t kept = std::min(previous, end - std::min<std::size_t>(end, 2));
  context = {std::u32string(keys.substr(kept, end - kept)), end - previous,
             given_end > count ? given_end - count : 0};
}

// Whether a word of the table, or of the user's, that starts before character k could run past
// it: some start within the longest word's reach of k from which a trie follows the text to k and
// beyond.
bool word_crosses(const WordTable& w, const UserWords* user, std::u32string_view keys, std::size_t k,
                  std::size_t longest) {
  for (std::size_t i = k - std::min(k, longest - 1); i < k; ++i) {
    std::uint32_t node = ischn(keys[i]) ? WordTable::kNoNode : w.first(keys[i]);
    for (std::size_t j = i + 1; node != WordTable::kNoNode && j <= k; ++j) {
      node = ischn(keys[j]) ? WordTable::kNoNode : w.next(node, keys[j]);
    }
    if (node != WordTable::kNoNode) return true;
    if (user == nullptr || !user->has_longer_words()) continue;
    std::uint32_t at = user->first(keys[i]);
    for (std::size_t j = i + 1; at != UserWords::kNoNode && j <= k; ++j) at = user->next(at, keys[j]);
    if (at != UserWords::kNoNode) return true;
  }
  return false;
}

}  // namespace

std::size_t longest_word(const WordTable& w) { return std::max<std::size_t>(w.depth(), 1); }

std::vector<std::size_t> word_pieces(const WordTable& w, std::u32string_view keys) {
  const std::vector<Step>& best = best_split(w, nullptr, keys);
  std::vector<std::size_t> lengths;
  for (std::size_t i = 0; i < keys.size(); i += best[i].length) lengths.push_back(best[i].length);
  return lengths;
}

std::u32string ftfindpy_words(const Tables& t, const WordTable& w, std::u32string_view ft,
                              const ConvertSettings& s, const PolyphoneModel* model, const UserWords* user) {
  std::vector<std::size_t> ends;
  std::u32string keys;
  clusters_of(ft, ends, keys);
  WordsContext context;
  JoinedAnswer out(s, JoinState{});
  out.reserve_for(ft.size());
  convert(t, w, ft, ends, keys, keys.size(), keys.size(), context, model, out, user, true,
          &NameCues::built_in());
  return out.take();
}

void read_words(const Tables& t, const WordTable& w, std::u32string_view ft, PieceSink& sink,
                const PolyphoneModel* model, const UserWords* user) {
  std::vector<std::size_t> ends;
  std::u32string keys;
  clusters_of(ft, ends, keys);
  WordsContext context;
  PieceBuffer buffer;
  {
    PiecesAnswer out(buffer, sink);
    convert(t, w, ft, ends, keys, keys.size(), keys.size(), context, model, out, user, true,
            &NameCues::built_in());
  }
  sink.end_text();
}

WordsInPieces::WordsInPieces(const Tables& t, const WordTable& w, const ConvertSettings& s,
                             const PolyphoneModel* model, std::size_t piece_length, const UserWords* user)
    : t_(t),
      w_(w),
      s_(s),
      model_(model),
      user_(user),
      longest_(std::max(longest_word(w), user != nullptr ? user->longest() : std::size_t{0})),
      piece_length_(std::max<std::size_t>(piece_length, 1)),
      next_try_(piece_length_),
      names_(&NameCues::built_in()) {}

WordsInPieces::WordsInPieces(const Tables& t, const WordTable& w, const PolyphoneModel* model,
                             std::size_t piece_length, const UserWords* user)
    : WordsInPieces(t, w, ConvertSettings{}, model, piece_length, user) {}

WordsInPieces WordsInPieces::by_characters(const Tables& t, const UserWords* user, std::size_t piece_length) {
  static const WordTable no_words;
  WordsInPieces pieces(t, no_words, nullptr, piece_length, user);
  pieces.by_words_ = false;
  pieces.names_ = nullptr;
  return pieces;
}

std::u32string WordsInPieces::add(std::u32string_view text) {
  JoinedAnswer out(s_, state_);
  advance(text, out);
  state_ = out.state();
  return out.take();
}

std::u32string WordsInPieces::finish() {
  JoinedAnswer out(s_, state_);
  out.reserve_for(pending_.size());
  finish_with(out);
  state_ = {};
  return out.take();
}

void WordsInPieces::read_no_names() { names_ = nullptr; }

std::u32string_view WordsInPieces::lines(std::u32string_view texts) {
  JoinedAnswer out(s_, JoinState{});
  out.write_into(std::move(lines_answer_));
  out.reserve_for(texts.size());
  // One walk and one split for all the lines. A line feed stands alone among the characters, and
  // its key becomes a sign that no word holds: no word then runs from one line into the next, and
  // the split of each line is the one it has alone, as the costs after it add the same amount to
  // every split in front of it. Each line is then read on its own: the rules and the model see
  // nothing of the lines around it.
  // The line feeds are found on the same walk: a line feed stands alone unless a carriage return
  // before it joins it, as the only character it joins.
  line_feeds_.clear();
  bool carriage_return_joined = false;
  clusters_of(texts, ends_, keys_, [&](const UserCharacter& ch, std::size_t k) {
    if (ch.key == U'\n') line_feeds_.push_back(k);
    carriage_return_joined |= ch.key == U'\r' && ch.whole.size() > 1;
  });
  if (carriage_return_joined) {
    // A line that ends with a carriage return: the line feed after it joins it as one character.
    // Each line is then walked and split alone.
    for (std::size_t start = 0; start < texts.size();) {
      const std::size_t end = std::min(texts.find(U'\n', start), texts.size());
      const std::u32string_view text = texts.substr(start, end - start);
      clusters_of(text, ends_, keys_);
      WordsContext context;
      convert(t_, w_, text, ends_, keys_, keys_.size(), keys_.size(), context, model_, out, user_, by_words_,
              names_);
      out.end_line();
      start = end + 1;
    }
    lines_answer_ = out.take();
    return lines_answer_;
  }
  for (const std::size_t k : line_feeds_) keys_[k] = U'0';
  line_feeds_.push_back(keys_.size());  // the end of a last line with no line feed
  const std::vector<Step>& best = best_split(w_, user_, keys_);
  const std::u32string_view keys = keys_;
  for (std::size_t first = 0, k = 0; first < keys.size(); ++k) {
    const std::size_t end = line_feeds_[k];
    WordsContext context;
    const SplitText line{
        texts, ends_.data() + first, first == 0 ? 0 : ends_[first - 1], keys.substr(first, end - first),
        0,     best.data() + first};
    convert_split(t_, w_, line, end - first, end - first, context, model_, out, user_, by_words_, names_);
    out.end_line();
    first = end + 1;
  }
  lines_answer_ = out.take();
  return lines_answer_;
}

void WordsInPieces::add(std::u32string_view text, PieceSink& sink) {
  PiecesAnswer out(buffer_, sink);
  advance(text, out);
}

void WordsInPieces::finish(PieceSink& sink) {
  {
    PiecesAnswer out(buffer_, sink);
    finish_with(out);
  }
  sink.end_text();
}

template <typename Emit>
void WordsInPieces::advance(std::u32string_view text, Emit& emit) {
  pending_ += text;
  if (pending_.size() < next_try_) return;
  clusters_of(pending_, ends_, keys_);
  // The last character may still take what the next piece joins to it: only the boundaries in
  // front of it are certain. Look for the last two cuts from the end back: the text is answered up
  // to the earlier one, split as far as the later one, so the piece after every answered character
  // is the whole text's. When there are not two, the next look comes after piece_length more code
  // points, so the scans cost a bounded amount per character.
  const std::size_t certain = keys_.size() - 1;
  // A name found at a character looks NameCues::kReach characters past it: those must be there.
  const std::size_t reach = names_ != nullptr ? NameCues::kReach : 0;
  std::size_t split = 0, cut = 0;
  for (std::size_t k = certain - std::min(certain, reach); k > 0 && cut == 0; --k) {
    if (word_crosses(w_, user_, keys_, k, longest_) || run_crosses(keys_, k)) continue;
    (split == 0 ? split : cut) = k;
  }
  // A stretch of several pieces where words overlap everywhere (哈哈哈... with 哈哈 a word) is cut
  // anyway, to keep memory bounded: at the one cut found, else at its last certain boundary that
  // a name may still be looked for at.
  if (cut == 0 && pending_.size() >= 4 * piece_length_ + reach) {
    cut = split = split != 0 ? split : certain - std::min(certain, reach);
  }
  if (cut == 0) {
    next_try_ = pending_.size() + piece_length_;
    return;
  }
  answer(cut, split, ends_, keys_, emit);
}

template <typename Emit>
void WordsInPieces::finish_with(Emit& emit) {
  clusters_of(pending_, ends_, keys_);
  answer(keys_.size(), keys_.size(), ends_, keys_, emit);
  context_ = {};
}

template <typename Emit>
void WordsInPieces::answer(std::size_t count, std::size_t split, const std::vector<std::size_t>& ends,
                           std::u32string_view keys, Emit& emit) {
  convert(t_, w_, pending_, ends, keys, count, split, context_, model_, emit, user_, by_words_, names_);
  const std::size_t used = count == 0 ? 0 : ends[count - 1];
  pending_.erase(0, used);
  next_try_ = pending_.size() + piece_length_;
}

}  // namespace velquor
