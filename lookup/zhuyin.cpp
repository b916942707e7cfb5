// SPDX-License-Identifier: MIT
#include "zhuyin.h"

#include <cstdint>
#include <unordered_map>

#include "dict/packed_reading.h"
#include "syllable_parts.h"

namespace velquor {

namespace {

struct Sound {
  std::u32string_view pinyin;
  std::u32string_view zhuyin;
};

constexpr Sound kInitials[] = {
    {U"b", U"ㄅ"}, {U"p", U"ㄆ"}, {U"m", U"ㄇ"},  {U"f", U"ㄈ"},  {U"d", U"ㄉ"},  {U"t", U"ㄊ"},
    {U"n", U"ㄋ"}, {U"l", U"ㄌ"}, {U"g", U"ㄍ"},  {U"k", U"ㄎ"},  {U"h", U"ㄏ"},  {U"j", U"ㄐ"},
    {U"q", U"ㄑ"}, {U"x", U"ㄒ"}, {U"zh", U"ㄓ"}, {U"ch", U"ㄔ"}, {U"sh", U"ㄕ"}, {U"r", U"ㄖ"},
    {U"z", U"ㄗ"}, {U"c", U"ㄘ"}, {U"s", U"ㄙ"},
};

// Each final as its medial (ㄧ i, ㄨ u, ㄩ ü) and rhyme. in and ing are i with the rhymes of en and
// eng, ie and üe end in ê, ong is ㄨㄥ and iong ㄩㄥ. Where two finals share symbols (ong and ueng),
// the one listed first is tried first; the spelling decides (gong, but weng).
constexpr Sound kFinals[] = {
    {U"a", U"ㄚ"},      {U"o", U"ㄛ"},     {U"e", U"ㄜ"},     {U"ê", U"ㄝ"},      {U"ai", U"ㄞ"},
    {U"ei", U"ㄟ"},     {U"ao", U"ㄠ"},    {U"ou", U"ㄡ"},    {U"an", U"ㄢ"},     {U"en", U"ㄣ"},
    {U"ang", U"ㄤ"},    {U"eng", U"ㄥ"},   {U"er", U"ㄦ"},    {U"ong", U"ㄨㄥ"},  {U"i", U"ㄧ"},
    {U"ia", U"ㄧㄚ"},   {U"io", U"ㄧㄛ"},  {U"ie", U"ㄧㄝ"},  {U"iai", U"ㄧㄞ"},  {U"iao", U"ㄧㄠ"},
    {U"iou", U"ㄧㄡ"},  {U"ian", U"ㄧㄢ"}, {U"in", U"ㄧㄣ"},  {U"iang", U"ㄧㄤ"}, {U"ing", U"ㄧㄥ"},
    {U"iong", U"ㄩㄥ"}, {U"u", U"ㄨ"},     {U"ua", U"ㄨㄚ"},  {U"uo", U"ㄨㄛ"},   {U"uai", U"ㄨㄞ"},
    {U"uei", U"ㄨㄟ"},  {U"uan", U"ㄨㄢ"}, {U"uen", U"ㄨㄣ"}, {U"uang", U"ㄨㄤ"}, {U"ueng", U"ㄨㄥ"},
    {U"ü", U"ㄩ"},      {U"üe", U"ㄩㄝ"},  {U"üan", U"ㄩㄢ"}, {U"ün", U"ㄩㄣ"},   {U"m", U"ㄇ"},
    {U"n", U"ㄋ"},      {U"ng", U"ㄫ"},
};

constexpr char32_t kSecond = U'ˊ', kThird = U'ˇ', kFourth = U'ˋ', kFirst = U'ˉ', kNeutral = U'˙';
constexpr char32_t kErhua = U'ㄦ';

std::u32string_view zhuyin_of_initial(std::u32string_view initial) {
  for (const Sound& s : kInitials) {
    if (s.pinyin == initial) return s.zhuyin;
  }
  return {};
}

std::u32string_view zhuyin_of_final(std::u32string_view final) {
  for (const Sound& s : kFinals) {
    if (s.pinyin == final) return s.zhuyin;
  }
  return {};
}

// zh, ch, sh, r, z, c and s, which are written alone when their final is i.
bool stands_alone(std::u32string_view initial) {
  return initial == U"zh" || initial == U"ch" || initial == U"sh" || initial == U"r" || initial == U"z" ||
         initial == U"c" || initial == U"s";
}

bool is_blank(char32_t ch) { return ch == U' ' || ch == U'\t' || ch == U'\u3000'; }

int tone_of_mark(char32_t ch) {
  switch (ch) {
    case kFirst:
      return 1;
    case kSecond:
      return 2;
    case kThird:
      return 3;
    case kFourth:
      return 4;
    default:
      return 0;
  }
}

// The syllable that starts at text[at], moving at past it; nullopt when none does.
std::optional<ZhuyinSyllable> next_syllable(std::u32string_view text, std::size_t& at) {
  ZhuyinSyllable syllable;
  if (at < text.size() && text[at] == kNeutral) {
    syllable.tone = 5;
    ++at;
  }
  std::u32string_view initial;
  for (const Sound& s : kInitials) {
    if (text.substr(at).starts_with(s.zhuyin)) {
      initial = s.pinyin;
      at += s.zhuyin.size();
      break;
    }
  }
  std::optional<std::u32string> spelled;
  // The longest final first: two symbols, then one.
  for (std::size_t length = 2; length >= 1 && !spelled; --length) {
    if (at + length > text.size()) continue;
    const std::u32string_view symbols = text.substr(at, length);
    for (const Sound& f : kFinals) {
      if (f.zhuyin != symbols || (f.pinyin == U"i" && stands_alone(initial))) continue;
      if ((spelled = spell_syllable(initial, f.pinyin))) {
        at += length;
        break;
      }
    }
  }
  if (!spelled) {
    // An initial with no final: zhi and its kin, or a syllabic nasal.
    if (stands_alone(initial)) {
      spelled = spell_syllable(initial, U"i");
    } else if (initial == U"m" || initial == U"n") {
      spelled = std::u32string(initial);
    } else {
      return std::nullopt;
    }
  }
  syllable.letters = std::move(*spelled);
  if (at < text.size()) {
    if (const int tone = tone_of_mark(text[at]); tone != 0) {
      if (syllable.tone != 0) return std::nullopt;  // ˙ before and a mark after
      syllable.tone = tone;
      ++at;
    }
  }
  return syllable;
}

// reading in zhuyin, worked out from its parts.
bool compose_zhuyin(std::u32string_view reading, std::u32string& out) {
  out.clear();
  int tone = 0;
  if (!reading.empty() && reading.back() >= U'1' && reading.back() <= U'5') {
    tone = static_cast<int>(reading.back() - U'0');
    reading.remove_suffix(1);
  }
  if (reading == U"r") {
    out.push_back(kErhua);  // out is empty
    return true;
  }
  const std::optional<SyllableParts> parts = split_syllable(reading);
  if (!parts) return false;
  if (tone == 5) out += kNeutral;
  out += zhuyin_of_initial(parts->initial);
  if (!(parts->final == U"i" && stands_alone(parts->initial))) out += zhuyin_of_final(parts->final);
  if (tone == 2) out += kSecond;
  if (tone == 3) out += kThird;
  if (tone == 4) out += kFourth;
  return true;
}

// Every syllable as the tables write it, with each tone digit and without, in zhuyin: looked up,
// a reading costs no more than the pinyin it comes from.
const std::unordered_map<std::uint64_t, std::u32string>& written_readings() {
  static const std::unordered_map<std::uint64_t, std::u32string> table = [] {
    std::unordered_map<std::uint64_t, std::u32string> readings;
    std::u32string reading, zhuyin;
    for (const std::u32string_view syllable : mandarin_syllables()) {
      for (const char32_t tone : {U'1', U'2', U'3', U'4', U'5', char32_t{0}}) {
        reading = syllable;
        if (tone != 0) reading += tone;
        if (compose_zhuyin(reading, zhuyin)) readings.emplace(packed_reading(reading), zhuyin);
      }
    }
    return readings;
  }();
  return table;
}

}  // namespace

bool write_zhuyin(std::u32string_view reading, std::u32string& out) {
  if (const std::uint64_t key = packed_reading(reading); key != 0) {
    const auto& table = written_readings();
    if (const auto found = table.find(key); found != table.end()) {
      out.clear();
      out.append(found->second);
      return true;
    }
  }
  return compose_zhuyin(reading, out);  // ü or ê written as such, the r of erhua, or no syllable
}

std::u32string zhuyin_of(std::u32string_view reading) {
  std::u32string out;
  write_zhuyin(reading, out);
  return out;
}

std::optional<std::vector<ZhuyinSyllable>> read_zhuyin(std::u32string_view text) {
  std::vector<ZhuyinSyllable> syllables;
  for (std::size_t at = 0;;) {
    while (at < text.size() && is_blank(text[at])) ++at;
    if (at == text.size()) break;
    std::optional<ZhuyinSyllable> next = next_syllable(text, at);
    if (!next) return std::nullopt;
    syllables.push_back(std::move(*next));
  }
  if (syllables.empty()) return std::nullopt;
  return syllables;
}

bool is_zhuyin_sign(char32_t ch) {
  return (ch >= U'\u3105' && ch <= U'\u312F') || (ch >= U'\u31A0' && ch <= U'\u31BF') || ch == kNeutral ||
         tone_of_mark(ch) != 0;
}

}  // namespace velquor
