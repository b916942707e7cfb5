// SPDX-License-Identifier: MIT
#include "names.h"

#include <algorithm>
#include <vector>

#include "graphemes.h"
#include "join.h"
#include "reading_style.h"

namespace velquor {

extern const std::string_view kSurnamesText;
extern const std::string_view kGivenNamesText;

namespace {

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
  std::uint32_t node = keys.empty() ? UserWords::kNoNode : user.first(keys[0]);
  for (std::size_t i = 0; node != UserWords::kNoNode;) {
    if (user.word_at(node) != UserWords::kNoWord) longest = i + 1;
    if (++i == keys.size()) break;
    node = user.next(node, keys[i]);
  }
  return longest;
}

}  // namespace

const UserWords& built_in_surnames() {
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
  UserWords words = built_in_given_names();
  if (user != nullptr) words.add_all(*user);
  return words;
}

ConvertSettings with_words(ConvertSettings s, const UserWords* words) {
  s.user_words = words;
  return s;
}

}  // namespace

NamesInPieces::NamesInPieces(const Tables& t, const WordTable& w, const ConvertSettings& s,
                             const PolyphoneModel* model, std::size_t piece_length)
    : user_(s.user_words),
      given_(given_name_words(s.user_words)),
      s_(with_words(s, &given_)),
      given_name_(t, w, s_, model, piece_length),
      reach_(std::max(built_in_surnames().longest(), user_ != nullptr ? user_->longest() : std::size_t{0})) {}

std::u32string NamesInPieces::add(std::u32string_view text) {
  if (head_read_) return given_name_.add(text);
  head_ += text;
  return read_head(false);
}

std::u32string NamesInPieces::finish() {
  std::u32string out = head_read_ ? std::u32string() : read_head(true);
  out += given_name_.finish();
  head_.clear();
  head_read_ = false;
  return out;
}

std::u32string NamesInPieces::read_head(bool ended) {
  const Characters c = characters_of(head_);
  // The last character may still take what follows: the surname is known once a character more
  // than its longest reach is there.
  if (!ended && c.keys.size() <= reach_) return {};
  const std::u32string_view keys = std::u32string_view(c.keys).substr(0, std::min(c.keys.size(), reach_));
  std::size_t surname = surname_length(built_in_surnames(), keys);
  if (user_ != nullptr && surname > 0 && user_word_at_start(*user_, keys) >= surname) surname = 0;

  Joiner out(s_.separate ? std::u32string_view(s_.separator) : std::u32string_view());
  if (surname > 0) {
    std::uint32_t node = built_in_surnames().first(keys[0]);
    for (std::size_t i = 1; i < surname; ++i) node = built_in_surnames().next(node, keys[i]);
    const std::string_view reading = built_in_surnames().reading(built_in_surnames().word_at(node));
    std::u32string raw, styled;
    std::size_t pos = 0;
    for (std::size_t i = 0; i < surname; ++i) {
      raw.clear();
      while (pos < reading.size()) {
        raw.push_back(static_cast<char32_t>(reading[pos]));
        if (reading[pos++] <= '9') break;
      }
      const std::size_t start = i == 0 ? 0 : c.ends[i - 1];
      const std::u32string_view joined = std::u32string_view(head_).substr(start + 1, c.ends[i] - start - 1);
      out.add_syllable(raw, styled_reading(raw, s_, styled), joined);
    }
  }
  given_name_.continue_after(out.state());
  std::u32string answer = out.take();
  answer += given_name_.add(std::u32string_view(head_).substr(surname == 0 ? 0 : c.ends[surname - 1]));
  head_.clear();
  head_read_ = true;
  return answer;
}

}  // namespace velquor
