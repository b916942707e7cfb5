// SPDX-License-Identifier: MIT
// Pinyin matching: whether a text holds characters read as a user types them, as an input method
// or a contact list's search box understands typing: whole syllables, first letters, or any mix.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dict/tables.h"

namespace velquor {

// One reading of a character: the number of its syllable in the index below, and its tone
// (1 to 4, 5 for the neutral tone, 0 where the table gives none).
struct SyllableReading {
  std::uint16_t syllable;
  std::uint8_t tone;
};

// Every reading of every character of the pinyin table (which lists a character once per
// reading: 重zhong4 ... 重chong2), the syllables numbered in the order of their spelling, so
// that matching a text compares small numbers and never spellings.
class ReadingIndex {
 public:
  // The longest syllable, in letters (zhuang); a longer run in the table is no syllable.
  static constexpr std::size_t kLongestSyllable = 6;

  explicit ReadingIndex(const Tables& t);

  // The characters with a reading, numbered from 1; 0 for a character the table lacks.
  std::uint32_t character_number(char32_t ch) const { return ch < number_of_.size() ? number_of_[ch] : 0; }
  std::uint32_t character_count() const { return static_cast<std::uint32_t>(first_reading_.size() - 1); }
  // The readings of character number n (1 <= n <= character_count()), in table order, each once.
  std::span<const SyllableReading> readings_of(std::uint32_t n) const {
    return std::span(readings_).subspan(first_reading_[n - 1], first_reading_[n] - first_reading_[n - 1]);
  }
  // The readings of ch; empty when the table lacks it.
  std::span<const SyllableReading> readings(char32_t ch) const {
    const std::uint32_t n = character_number(ch);
    return n == 0 ? std::span<const SyllableReading>() : readings_of(n);
  }
  // The syllables, each spelled in lower case without tone, ü as v (lv, nve), sorted.
  const std::vector<std::string>& syllables() const { return syllables_; }
  // A syllable's number, when the table has it.
  std::optional<std::uint16_t> find(std::string_view spelling) const;

 private:
  std::vector<std::string> syllables_;
  std::vector<std::uint32_t> number_of_;      // per code point, its character number
  std::vector<std::uint32_t> first_reading_;  // per character number - 1, where its readings start
  std::vector<SyllableReading> readings_;
};

// A query compiled against an index. The query is read letter by letter (ASCII letters of either
// case, full-width ones too; ü or v, and after j, q, x and y also u; lue and nue for lüe and
// nüe), and cut into parts, one per character of the match, every way it can be cut; each part
// is one of:
//   - a whole syllable, which may carry a tone: a digit 1-5 after it (5 the neutral tone) or a
//     tone mark on one of its letters; it then matches only that tone;
//   - the first letter of a syllable, and for zh, ch and sh also the two letters (z, zh);
//   - for the last character of the match only, any leading part of a syllable (beij, bjin).
// A blank or an apostrophe ends a part; blanks are never needed. A character matches a part
// when one of its readings does, so a polyphone matches by any of its readings (重庆: cq and zq).
// A match is a run of consecutive characters of the text, one per part; any other sign (a
// letter, a blank, punctuation) stands between runs.
class PinyinQuery {
 public:
  // The longest query, in letters.
  static constexpr std::size_t kMaxLetters = 63;

  // Nothing when the query holds no letter, a sign that is no pinyin (a Chinese character, a
  // digit other than a tone after a whole syllable), two tones on one syllable, or is longer
  // than kMaxLetters letters, or when no way of cutting it gives parts that each match some
  // syllable of the index.
  static std::optional<PinyinQuery> compile(const ReadingIndex& index, std::u32string_view typed);

  // Whether some run of text's characters matches.
  bool matches(std::u32string_view text) const;

  // The first match at or after position from, as [begin, end) in code points: the one that
  // starts first, and of those the longest. Nothing when there is none.
  struct Span {
    std::size_t begin;
    std::size_t end;
  };
  std::optional<Span> find(std::u32string_view text, std::size_t from = 0) const;

 private:
  static constexpr std::size_t kMaxPart = ReadingIndex::kLongestSyllable;
  // For one character: per length k of a part (1 to kMaxPart letters), the query positions
  // where a part of that length starting there can be read as the character.
  using Steps = std::array<std::uint64_t, kMaxPart>;

  explicit PinyinQuery(const ReadingIndex& index) : index_(&index) {}
  // The query positions reached after ch from the positions in reached (bit i: i letters read).
  std::uint64_t step(std::uint64_t reached, char32_t ch) const {
    const std::uint32_t n = index_->character_number(ch);
    if (n == 0) return 0;
    const Steps& s = steps_[n - 1];
    std::uint64_t next = 0;
    for (std::size_t k = 0; k < kMaxPart; ++k) next |= (reached & s[k]) << (k + 1);
    return next;
  }

  const ReadingIndex* index_;
  std::vector<Steps> steps_;   // per character number - 1
  std::uint64_t end_bit_ = 0;  // the position after the query's last letter
};

}  // namespace velquor
