// SPDX-License-Identifier: MIT
#include "sound_search.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "definitions.h"
#include "lookup.h"
#include "syllable_query.h"
#include "zhuyin.h"

namespace velquor {

namespace {

// Zhuyin syllables as pinyin in the table's spelling, separated by a blank, each with its tone
// digit when a mark gave one: ㄅㄟˇ ㄐㄧㄥ gives "bei3 jing". Nothing when the text is not zhuyin.
std::optional<std::vector<std::u32string>> zhuyin_as_pinyin(std::u32string_view text) {
  const std::optional<std::vector<ZhuyinSyllable>> syllables = read_zhuyin(text);
  if (!syllables || syllables->empty()) return std::nullopt;
  std::vector<std::u32string> out;
  for (const ZhuyinSyllable& s : *syllables) {
    std::u32string pinyin = s.letters;
    if (s.tone != 0) pinyin.push_back(U'0' + static_cast<char32_t>(s.tone));
    out.push_back(std::move(pinyin));
  }
  return out;
}

}  // namespace

std::u32string SoundSearch::words_read_as(std::u32string_view pinyin) {
  std::vector<std::u32string> words;
  if (!words_) words_.emplace(definitions_());
  for (const Definition& d : words_->matches(pinyin, definitions_().size())) {
    // One character is the single syllable's answer, not a word; a word with several entries
    // (readings, traditional forms) is listed once, where its most used entry stands.
    if (d.syllables.size() < 2 || d.simplified.size() < 2) continue;
    if (std::find(words.begin(), words.end(), d.simplified) == words.end()) words.push_back(d.simplified);
  }
  std::u32string out;
  for (const std::u32string& w : words) {
    if (!out.empty()) out.push_back(U' ');
    out += w;
  }
  return out;
}

std::u32string SoundSearch::operator()(std::u32string_view query) {
  const bool zhuyin = std::any_of(query.begin(), query.end(), is_zhuyin_sign);
  if (zhuyin) {
    const std::optional<std::vector<std::u32string>> syllables = zhuyin_as_pinyin(query);
    if (!syllables) return U"";
    if (syllables->size() == 1) return pyfingft(t_, syllables->front());
    std::u32string pinyin;
    for (const std::u32string& s : *syllables) pinyin += s + U" ";
    return words_read_as(pinyin);
  }
  // One syllable keeps the characters' answer, whatever else the letters could be cut into
  // (xian lists 先, 西安 is xi'an or "xi an").
  if (std::u32string characters = pyfingft(t_, syllable_query(query)); !characters.empty()) return characters;
  return words_read_as(narrowed(query));
}

}  // namespace velquor
