// SPDX-License-Identifier: MIT
#include "tone_marks.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

#include "dict/packed_reading.h"

namespace velquor {

namespace {

// The marked forms of each vowel for tones 1 to 4; m and n take combining marks where Unicode
// has no precomposed letter, and so does ê for tones 1 and 3.
struct Marked {
  char32_t base;
  std::u32string_view tones[4];
};

constexpr Marked kMarked[] = {
    {U'a', {U"ā", U"á", U"ǎ", U"à"}},
    {U'e', {U"ē", U"é", U"ě", U"è"}},
    {U'i', {U"ī", U"í", U"ǐ", U"ì"}},
    {U'o', {U"ō", U"ó", U"ǒ", U"ò"}},
    {U'u', {U"ū", U"ú", U"ǔ", U"ù"}},
    {U'ü', {U"ǖ", U"ǘ", U"ǚ", U"ǜ"}},
    {U'ê', {U"ê\u0304", U"ế", U"ê\u030C", U"ề"}},
    {U'm', {U"m\u0304", U"ḿ", U"m\u030C", U"m\u0300"}},
    {U'n', {U"n\u0304", U"ń", U"ň", U"ǹ"}},
};

std::u32string_view marked(char32_t base, int tone) {
  for (const Marked& m : kMarked) {
    if (m.base == base) return m.tones[tone - 1];
  }
  return {};
}

constexpr bool is_vowel(char32_t ch) {
  return ch == U'a' || ch == U'e' || ch == U'i' || ch == U'o' || ch == U'u' || ch == U'ü' || ch == U'ê';
}

// Where the mark goes in letters (already with ü and ê), or npos when nothing can carry it.
std::size_t mark_position(std::u32string_view letters) {
  if (const std::size_t a = letters.find_first_of(U"aeê"); a != std::u32string_view::npos) return a;
  if (const std::size_t ou = letters.find(U"ou"); ou != std::u32string_view::npos) return ou;
  for (std::size_t k = letters.size(); k-- > 0;) {
    if (is_vowel(letters[k])) return k;
  }
  return letters.find_first_of(U"mn");  // a syllabic nasal: m, n, ng, hm, hng
}

// The reading with its tone as a mark, worked out letter by letter.
void compose_tone_mark(std::u32string_view reading, std::u32string& out) {
  out.assign(reading);  // what is no reading of letters and a tone digit stays as it is
  if (reading.size() < 2) return;
  const char32_t digit = reading.back();
  if (digit < U'1' || digit > U'5') return;
  const std::u32string_view letters = reading.substr(0, reading.size() - 1);
  for (const char32_t ch : letters) {
    if (ch < U'a' || ch > U'z') return;
  }
  out.pop_back();
  for (char32_t& ch : out) ch = ch == U'v' ? U'ü' : ch;
  if (out == U"eh") out = U"ê";
  if (out == U"r" && digit == U'5') return;  // the r of erhua, in the neutral tone
  const std::size_t at = mark_position(out);
  if (at == std::u32string::npos) {
    out.assign(reading);
    return;
  }
  if (digit != U'5') out.replace(at, 1, marked(out[at], static_cast<int>(digit - U'0')));
}

// The marked forms of the readings met last in this thread, by packed_reading: a text's
// syllables are each worked out about once, not at each of their characters. A slot holds the
// last reading whose number falls in it. A hit is assigned: appended instead, its copy of a few
// bytes was inlined as a string move instruction, and marking a text took 1.2x the time.
class MarkCache {
 public:
  // The marked form of reading, from its slot when it holds it.
  void write(std::u32string_view reading, std::u32string& out) {
    const std::uint64_t key = packed_reading(reading);
    if (key == 0) return compose_tone_mark(reading, out);
    Slot& slot = slots_[(key * 0x9E3779B97F4A7C15) >> (64 - kSlotBits)];
    if (slot.key == key) {
      out.assign(slot.text.data(), slot.length);
      return;
    }
    compose_tone_mark(reading, out);
    if (out.size() > slot.text.size()) return;
    slot.key = key;
    slot.length = static_cast<std::uint8_t>(out.size());
    std::copy(out.begin(), out.end(), slot.text.begin());
  }

 private:
  // 4,096 slots for the 1,300 or so marked syllables of Mandarin: with 1,024, a text of the
  // dictionary's characters drawn at random worked out one syllable in three again, its slot
  // taken by another. The larger array is 192 KB, written when a thread first marks a syllable:
  // a one-line text with marks takes 1.01-1.02x the time, the dictionary's characters 0.89x.
  // Slots left to the system to zero, untouched until used, made long texts 1.02-1.03x slower
  // (a fault to read a zero page, then another to write it).
  static constexpr unsigned kSlotBits = 12;
  struct Slot {
    std::uint64_t key = 0;  // no reading packs to 0
    std::uint8_t length = 0;
    std::array<char32_t, 8> text{};
  };
  std::array<Slot, std::size_t{1} << kSlotBits> slots_;
};

}  // namespace

void write_tone_mark(std::u32string_view reading, std::u32string& out) {
  thread_local const std::unique_ptr<MarkCache> cache = std::make_unique<MarkCache>();
  cache->write(reading, out);
}

std::u32string with_tone_mark(std::u32string_view reading) {
  std::u32string out;
  write_tone_mark(reading, out);
  return out;
}

}  // namespace velquor
