// SPDX-License-Identifier: MIT
#include "lookup/tone_marks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lookup/syllable_parts.h"

namespace velquor {
namespace {

TEST(ToneMarks, Placement) {
  const struct {
    const char* name;
    std::u32string_view reading;
    std::u32string_view marked;
  } cases[] = {
      {"first tone on a", U"ma1", U"mā"},
      {"a wins over the vowel after it", U"hao3", U"hǎo"},
      {"a wins over the vowel before it", U"xian1", U"xiān"},
      {"e wins over i", U"xie2", U"xié"},
      {"o of ou", U"dou4", U"dòu"},
      {"iu marks its last vowel", U"liu4", U"liù"},
      {"ui marks its last vowel", U"gui3", U"guǐ"},
      {"uo marks its last vowel", U"guo2", U"guó"},
      {"er marks e", U"er4", U"èr"},
      {"third tone on i", U"ni3", U"nǐ"},
      {"v written ü with a mark", U"lv4", U"lǜ"},
      {"ü first tone", U"lv1", U"lǖ"},
      {"ve marks e and keeps ü", U"nve4", U"nüè"},
      {"neutral tone unmarked", U"de5", U"de"},
      {"neutral tone still writes ü", U"lv5", U"lü"},
      {"syllabic m, second tone", U"m2", U"ḿ"},
      {"syllabic m, fourth tone, combining", U"m4", U"m\u0300"},
      {"syllabic n, third tone", U"n3", U"ň"},
      {"ng marks its n", U"ng2", U"ńg"},
      {"hm marks its m", U"hm1", U"hm\u0304"},
      {"hng marks its n", U"hng4", U"hǹg"},
      {"ê second tone", U"eh2", U"ế"},
      {"ê fourth tone", U"eh4", U"ề"},
      {"ê first tone, combining", U"eh1", U"ê\u0304"},
      {"ê neutral tone", U"eh5", U"ê"},
      {"r of erhua", U"r5", U"r"},
      {"r with a tone: as it is", U"r4", U"r4"},
      {"no tone digit: as it is", U"ni", U"ni"},
      {"tone digit 6: as it is", U"ni6", U"ni6"},
      {"tone 0: as it is", U"ni0", U"ni0"},
      {"capital letter: as it is", U"Ni3", U"Ni3"},
      {"digit alone: as it is", U"3", U"3"},
      {"no vowel and no nasal: as it is", U"hh2", U"hh2"},
      {"empty", U"", U""},
      {"sign outside the letters: as it is", U"n:3", U"n:3"},
  };
  // Written into one string, one case after another, each replacing what the one before left.
  std::u32string out = U"zhuang1 left over";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(with_tone_mark(c.reading), c.marked);
    write_tone_mark(c.reading, out);
    EXPECT_EQ(out, c.marked);
  }
}

// The marked forms are kept by the thread, a slot for each of the readings met last: thousands of
// readings, more than the slots, marked in one order and then the other, must come out alike, each
// the one its own letters give, never another reading's that took its slot.
TEST(ToneMarks, SameFormWhateverWasMarkedBefore) {
  std::vector<std::u32string> readings;
  for (const std::u32string_view syllable : mandarin_syllables()) {
    for (const char32_t tone : {U'1', U'2', U'3', U'4', U'5'})
      readings.push_back(std::u32string(syllable) + tone);
  }
  ASSERT_GT(readings.size(), 2000u);
  std::vector<std::u32string> forward;
  std::u32string out;
  for (const std::u32string& reading : readings) {
    write_tone_mark(reading, out);
    forward.push_back(out);
  }
  for (std::size_t k = readings.size(); k-- > 0;) {
    write_tone_mark(readings[k], out);
    ASSERT_EQ(out, forward[k]) << std::string(readings[k].begin(), readings[k].end());
  }
  const auto form_of = [&](std::u32string_view reading) {
    return forward[static_cast<std::size_t>(std::find(readings.begin(), readings.end(), reading) -
                                            readings.begin())];
  };
  EXPECT_EQ(form_of(U"zhuang1"), U"zhuāng");
  EXPECT_EQ(form_of(U"lve4"), U"lüè");
  EXPECT_EQ(form_of(U"ma5"), U"ma");
}

}  // namespace
}  // namespace velquor
