// SPDX-License-Identifier: MIT
#include "names.h"

#include <algorithm>
#include <vector>

#include "graphemes.h"

namespace velquor {

extern const std::string_view kSurnamesText;
extern const std::string_view kGivenNamesText;

namespace {

// Builds a word set from a built-in text; path is handed to add_text along with it.
UserWords parsed(const char* path, std::string_view text) {
  UserWords words;
  words.add_text(path, text);
  return words;
}

// The user-perceived characters of text: their keys and where each ends.
struct Characters {
  std::u32string keys;
  std::vector<std::size_t> ends;
};

// Each entry of ends is a running total of code points, one past the character's last code point:
// characters of 1 and 2 code points give ends 1 and 3, so character i spans [ends[i-1], ends[i]).
Characters characters_of(std::u32string_view text) {
  Characters c;
  std::size_t end = 0;
  for_each_character(text, [&](const UserCharacter& ch) {
    end += ch.whole.size();
    c.keys.push_back(ch.key);
    c.ends.push_back(end);
  });
  return c;
}

// The length of the longest user word that keys starts with, 0 for none.
std::size_t user_word_at_start(const UserWords& user, std::u32string_view keys) {
  std::size_t longest = 0;
  // Walks the trie one key per step and records i + 1 whenever the node ends a word; empty keys or
  // an unknown first key give 0.
  std::uint32_t node = keys.empty() ? UserWords::kNoNode : user.first(keys[0]);
  for (std::size_t i = 0; node != UserWords::kNoNode;) {
    if (user.word_at(node) != UserWords::kNoWord) longest = i + 1;
    // Stops before next() so keys is never read past its end.
    if (++i == keys.size()) break;
    node = user.next(node, keys[i]);
  }
  return longest;
}

}  // namespace

const UserWords& built_in_surnames() {
  // A function-local static, built on the first call and shared by every later one.
  static const UserWords surnames = parsed("data/surnames.txt", kSurnamesText);
  return surnames;
}

const UserWords& built_in_given_names() {
  static const UserWords given = parsed("data/given-names.txt", kGivenNamesText);
  return given;
}

std::size_t surname_length(const UserWords& surnames, std::u32string_view keys) {
  return user_word_at_start(surnames, keys);
}

namespace {

UserWords given_name_words(const UserWords* user) {
  // A copy of the built-in given names, with the user's words added after them.
  UserWords words = built_in_given_names();
  if (user != nullptr) words.add_all(*user);
  return words;
}

}  // namespace

NamesInPieces::NamesInPieces(const Tables& t, const WordTable& w, const PolyphoneModel* model,
                             const UserWords* user, std::size_t piece_length)
    : user_(user),
      given_(given_name_words(user)),
      given_name_(t, w, model, piece_length, &given_),
      reach_(std::max(built_in_surnames().longest(), user != nullptr ? user->longest() : std::size_t{0})) {
  given_name_.read_no_names();
}

void NamesInPieces::add(std::u32string_view text, PieceSink& sink) {
  // Once the surname is settled, text goes straight to the given name's conversion.
  if (head_read_) {
    given_name_.add(text, sink);
    return;
  }
  head_ += text;
  read_head(false, sink);
}

void NamesInPieces::finish(PieceSink& sink) {
  // A name shorter than reach_ characters is read here with what there is; the state is then reset
  // for the next name.
  if (!head_read_) read_head(true, sink);
  given_name_.finish(sink);
  head_.clear();
  head_read_ = false;
}

void NamesInPieces::read_head(bool ended, PieceSink& sink) {
  const Characters c = characters_of(head_);
  // The last character may still take what follows: the surname is known once a character more
  // than its longest reach is there.
  if (!ended && c.keys.size() <= reach_) return;
  const std::u32string_view keys = std::u32string_view(c.keys).substr(0, std::min(c.keys.size(), reach_));
  std::size_t surname = surname_length(built_in_surnames(), keys);
  // A user word at least as long as the surname cancels it, so the whole head goes to the given
  // name, where the user's words apply.
  if (user_ != nullptr && surname > 0 && user_word_at_start(*user_, keys) >= surname) surname = 0;

  if (surname > 0) {
    const UserWords& surnames = built_in_surnames();
    std::uint32_t node = surnames.first(keys[0]);
    // surname_length found this path, so every step reaches a node.
    for (std::size_t i = 1; i < surname; ++i) node = surnames.next(node, keys[i]);
    const std::string_view reading = surnames.reading(surnames.word_at(node));
    std::u32string raw;
    std::size_t pos = 0;
    // The surname's reading holds one syllable per character, each ending at its tone digit (the
    // only bytes up to '9'): yu4chi2 gives yu4, then chi2.
    for (std::size_t i = 0; i < surname; ++i) {
      raw.clear();
      while (pos < reading.size()) {
        raw.push_back(static_cast<char32_t>(reading[pos]));
        if (reading[pos++] <= '9') break;
      }
      const std::size_t start = i == 0 ? 0 : c.ends[i - 1];
      surname_.read(std::u32string_view(head_).substr(start, c.ends[i] - start), raw);
    }
    surname_.put_to(sink);
  }
  head_read_ = true;
  // The given name starts at the end of the surname's last character, or at the start when there
  // is none.
  given_name_.add(std::u32string_view(head_).substr(surname == 0 ? 0 : c.ends[surname - 1]), sink);
  head_.clear();
}

}  // namespace velquor
