// SPDX-License-Identifier: MIT
#include "syllable_parts.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "dict/packed_reading.h"
#include "dict/pinyin_syllables.h"

namespace velquor {

namespace {

// Every final, so that a final given back is a view of one of these.
constexpr std::u32string_view kFinals[] = {
    U"a",    U"o",    U"e",   U"ê",    U"ai",  U"ei", U"ao", U"ou",  U"an",  U"en",  U"ang",
    U"eng",  U"er",   U"ong", U"i",    U"ia",  U"io", U"ie", U"iai", U"iao", U"iou", U"ian",
    U"in",   U"iang", U"ing", U"iong", U"u",   U"ua", U"uo", U"uai", U"uei", U"uan", U"uen",
    U"uang", U"ueng", U"ü",   U"üe",   U"üan", U"ün", U"m",  U"n",   U"ng",
};

constexpr std::u32string_view kInitials[] = {U"zh", U"ch", U"sh", U"b", U"p", U"m", U"f",
                                             U"d",  U"t",  U"n",  U"l", U"g", U"k", U"h",
                                             U"j",  U"q",  U"x",  U"r", U"z", U"c", U"s"};

// The syllables of Mandarin as the tables spell them (ü as v, ê as eh), from the one list in
// dict/pinyin_syllables.cpp, as code points; wong is an old spelling of weng.
const std::vector<std::u32string_view>& syllables() {
  static const std::vector<std::u32string> spelled = [] {
    std::vector<std::u32string> list;
    for (const std::string_view syllable : pinyin_syllables())
      list.emplace_back(syllable.begin(), syllable.end());
    return list;
  }();
  static const std::vector<std::u32string_view> sorted(spelled.begin(), spelled.end());
  return sorted;
}

bool is_syllable(std::u32string_view spelled) {
  const std::vector<std::u32string_view>& list = syllables();
  return std::binary_search(list.begin(), list.end(), spelled);
}

std::u32string_view known_final(std::u32string_view final) {
  for (const std::u32string_view f : kFinals) {
    if (f == final) return f;
  }
  return {};
}

std::u32string_view known_initial(std::u32string_view initial) {
  for (const std::u32string_view i : kInitials) {
    if (i == initial) return i;
  }
  return {};
}

// A few letters without allocation: every syllable is short.
class Letters {
 public:
  bool add(std::u32string_view more) {
    if (size_ + more.size() > buffer_.size()) return false;
    std::copy(more.begin(), more.end(), buffer_.begin() + size_);
    size_ += more.size();
    return true;
  }
  bool add(char32_t ch) { return add(std::u32string_view(&ch, 1)); }
  std::u32string_view view() const { return {buffer_.data(), size_}; }

 private:
  std::array<char32_t, 8> buffer_{};
  std::size_t size_ = 0;
};

bool is_jqx(std::u32string_view initial) { return initial == U"j" || initial == U"q" || initial == U"x"; }

}  // namespace

std::span<const std::u32string_view> mandarin_syllables() { return syllables(); }

namespace {

// The parts of letters, worked out from the spelling rules.
std::optional<SyllableParts> split_by_rules(std::u32string_view letters) {
  // The table's spelling: ü as v, ê as eh.
  Letters spelled;
  for (const char32_t ch : letters) {
    const bool fits = ch == U'ü' ? spelled.add(U'v') : ch == U'ê' ? spelled.add(U"eh") : spelled.add(ch);
    if (!fits) return std::nullopt;
  }
  const std::u32string_view s = spelled.view();
  if (!is_syllable(s)) return std::nullopt;
  if (s == U"eh") return SyllableParts{{}, known_final(U"ê")};
  if (s == U"m" || s == U"n" || s == U"ng" || s == U"er") return SyllableParts{{}, known_final(s)};
  if (s == U"hm" || s == U"hng") return SyllableParts{known_initial(U"h"), known_final(s.substr(1))};

  Letters final;
  std::u32string_view initial;
  if (s[0] == U'y') {
    const std::u32string_view rest = s.substr(1);
    if (rest[0] == U'u') {
      final.add(U'ü');
      final.add(rest.substr(1));
    } else {
      if (rest[0] != U'i') final.add(U'i');
      final.add(rest);
    }
  } else if (s[0] == U'w') {
    const std::u32string_view rest = s.substr(1);
    if (rest == U"ong") {
      final.add(U"ueng");
    } else {
      if (rest != U"u") final.add(U'u');
      final.add(rest);
    }
  } else {
    for (const std::u32string_view i : kInitials) {
      if (s.starts_with(i)) {
        initial = i;
        break;
      }
    }
    const std::u32string_view rest = s.substr(initial.size());
    if (rest == U"iu") {
      final.add(U"iou");
    } else if (rest == U"ui") {
      final.add(U"uei");
    } else if (rest == U"un" && !is_jqx(initial)) {
      final.add(U"uen");
    } else if (!rest.empty() && (rest[0] == U'v' || (rest[0] == U'u' && is_jqx(initial)))) {
      final.add(U'ü');
      final.add(rest.substr(1));
    } else {
      final.add(rest);
    }
  }
  const std::u32string_view f = known_final(final.view());
  if (f.empty()) return std::nullopt;
  return SyllableParts{initial, f};
}

// The parts of every syllable as the tables spell it, worked out once: conversion takes apart a
// syllable for every character.
const std::unordered_map<std::uint64_t, SyllableParts>& parts_of_syllables() {
  static const std::unordered_map<std::uint64_t, SyllableParts> table = [] {
    std::unordered_map<std::uint64_t, SyllableParts> parts;
    for (const std::u32string_view syllable : syllables()) {
      if (const std::optional<SyllableParts> p = split_by_rules(syllable))
        parts.emplace(packed_reading(syllable), *p);
    }
    return parts;
  }();
  return table;
}

}  // namespace

std::optional<SyllableParts> split_syllable(std::u32string_view letters) {
  if (const std::uint64_t key = packed_reading(letters); key != 0) {
    const auto& table = parts_of_syllables();
    const auto found = table.find(key);
    if (found == table.end()) return std::nullopt;  // every syllable spelled in ASCII is there
    return found->second;
  }
  return split_by_rules(letters);  // ü or ê written as such, or no syllable
}

std::optional<std::u32string> spell_syllable(std::u32string_view initial, std::u32string_view final) {
  if (final.empty()) return std::nullopt;
  // Built in a fixed buffer: GCC 12 at -O2 and -O3 falsely sees overlapping copies (-Wrestrict)
  // in short strings assigned and appended to.
  Letters s;
  bool fits = true;
  if (initial.empty()) {
    if (final == U"i" || final == U"in" || final == U"ing") {
      fits = s.add(U'y') && s.add(final);
    } else if (final[0] == U'i') {
      fits = s.add(U'y') && s.add(final.substr(1));
    } else if (final == U"u") {
      fits = s.add(U"wu");
    } else if (final[0] == U'u') {
      fits = s.add(U'w') && s.add(final.substr(1));
    } else if (final[0] == U'ü') {
      fits = s.add(U"yu") && s.add(final.substr(1));
    } else if (final == U"ê") {
      fits = s.add(U"eh");
    } else {
      fits = s.add(final);
    }
  } else {
    fits = s.add(initial);
    if (final == U"iou") {
      fits = fits && s.add(U"iu");
    } else if (final == U"uei") {
      fits = fits && s.add(U"ui");
    } else if (final == U"uen") {
      fits = fits && s.add(U"un");
    } else if (final[0] == U'ü') {
      fits = fits && s.add(is_jqx(initial) ? U'u' : U'v') && s.add(final.substr(1));
    } else {
      fits = fits && s.add(final);
    }
  }
  if (!fits) return std::nullopt;
  // Spellings that are no syllable (bü, jiong written with ong) or that read back otherwise (j + u
  // spells ju, which is j + ü) are refused.
  const std::optional<SyllableParts> back = split_syllable(s.view());
  if (!back || back->initial != initial || back->final != final) return std::nullopt;
  return std::u32string(s.view());
}

}  // namespace velquor
