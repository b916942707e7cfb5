// SPDX-License-Identifier: MIT
#include "lookup/syllable_parts.h"

#include <gtest/gtest.h>

#include "dict/utf8_text.h"

namespace velquor {
namespace {

// Checks that split_syllable removes the spelling-only y and w, writes out the shortened finals,
// and reads u after j, q, x and y as ü. For example, liu splits into l plus iou, and yu into an
// empty initial plus ü.
TEST(SyllableParts, SplitsIntoInitialAndFullFinal) {
  const struct {
    std::u32string_view letters, initial, final;
  } cases[] = {
      {U"zhuang", U"zh", U"uang"},
      {U"chi", U"ch", U"i"},
      {U"shi", U"sh", U"i"},
      {U"si", U"s", U"i"},
      {U"ri", U"r", U"i"},
      {U"bo", U"b", U"o"},
      {U"gong", U"g", U"ong"},
      {U"jiong", U"j", U"iong"},
      // y and w are spelling: the syllable has no initial.
      {U"yi", U"", U"i"},
      {U"wu", U"", U"u"},
      {U"yu", U"", U"ü"},
      {U"ya", U"", U"ia"},
      {U"ye", U"", U"ie"},
      {U"yo", U"", U"io"},
      {U"yin", U"", U"in"},
      {U"ying", U"", U"ing"},
      {U"yong", U"", U"iong"},
      {U"you", U"", U"iou"},
      {U"yuan", U"", U"üan"},
      {U"yue", U"", U"üe"},
      {U"yun", U"", U"ün"},
      {U"wei", U"", U"uei"},
      {U"wen", U"", U"uen"},
      {U"weng", U"", U"ueng"},
      {U"wong", U"", U"ueng"},
      {U"wo", U"", U"uo"},
      // Shortened finals written out, and the u that stands for ü.
      {U"liu", U"l", U"iou"},
      {U"gui", U"g", U"uei"},
      {U"lun", U"l", U"uen"},
      {U"jun", U"j", U"ün"},
      {U"ju", U"j", U"ü"},
      {U"quan", U"q", U"üan"},
      {U"xue", U"x", U"üe"},
      {U"lv", U"l", U"ü"},
      {U"lü", U"l", U"ü"},
      {U"nve", U"n", U"üe"},
      {U"nüe", U"n", U"üe"},
      // Syllables without the usual parts.
      {U"er", U"", U"er"},
      {U"eh", U"", U"ê"},
      {U"ê", U"", U"ê"},
      {U"m", U"", U"m"},
      {U"n", U"", U"n"},
      {U"ng", U"", U"ng"},
      {U"hm", U"h", U"m"},
      {U"hng", U"h", U"ng"},
      {U"a", U"", U"a"},
      {U"ang", U"", U"ang"},
      {U"ou", U"", U"ou"},
      {U"e", U"", U"e"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(text_to_utf8(c.letters));
    // The result is optional, and split_syllable leaves it empty when the letters are no syllable.
    const std::optional<SyllableParts> parts = split_syllable(c.letters);
    // ASSERT_TRUE leaves the test body if the result is empty, so the dereferences below never
    // touch an empty optional; it also skips the remaining cases.
    ASSERT_TRUE(parts.has_value());
    EXPECT_TRUE(parts->initial == c.initial);
    EXPECT_TRUE(parts->final == c.final);
  }
}

// Rejects the empty string, capitals, tone digits, extra letters, a lone y, w or initial, and b or
// j followed by v.
TEST(SyllableParts, RefusesWhatIsNoSyllable) {
  for (const std::u32string_view letters :
       {U"", U"bv", U"jv", U"xx", U"Ni", U"ni3", U"zhuangg", U"abcdefghijk", U"y", U"w", U"zh", U"r"}) {
    SCOPED_TRACE(text_to_utf8(letters));
    EXPECT_FALSE(split_syllable(letters).has_value());
  }
}

// Checks the reverse of split_syllable: an initial and a full final are spelled as typed pinyin,
// with ü written v except after j, q, x and y where it is u. For example, l with ü gives lv, j
// with ün gives jun, and an empty initial with iou gives you.
TEST(SyllableParts, SpellsAgain) {
  const struct {
    std::u32string_view initial, final, spelled;
  } cases[] = {
      {U"", U"iou", U"you"},  {U"", U"i", U"yi"},      {U"", U"in", U"yin"},    {U"", U"ü", U"yu"},
      {U"", U"üan", U"yuan"}, {U"", U"u", U"wu"},      {U"", U"ueng", U"weng"}, {U"", U"ê", U"eh"},
      {U"l", U"iou", U"liu"}, {U"g", U"uei", U"gui"},  {U"d", U"uen", U"dun"},  {U"j", U"ün", U"jun"},
      {U"l", U"ü", U"lv"},    {U"n", U"üe", U"nve"},   {U"zh", U"i", U"zhi"},   {U"h", U"ng", U"hng"},
      {U"", U"er", U"er"},    {U"g", U"ong", U"gong"},
  };
  // Each case is traced by its spelling, since that is what a failure should name.
  for (const auto& c : cases) {
    SCOPED_TRACE(text_to_utf8(c.spelled));
    EXPECT_EQ(spell_syllable(c.initial, c.final), std::u32string(c.spelled));
  }
  // Refused pairs: an empty final, y used as an initial, ong with no initial, and initials that
  // never take that final, such as j with u, b with ü and zh with ian.
  const struct {
    std::u32string_view initial, final;
  } refused[] = {{U"", U"ong"}, {U"j", U"u"}, {U"b", U"ü"}, {U"zh", U"ian"}, {U"y", U"i"}, {U"g", U""}};
  for (const auto& c : refused) {
    // Joins the two parts with a plus sign so that a failure names both the initial and the final.
    SCOPED_TRACE(text_to_utf8(c.initial) + "+" + text_to_utf8(c.final));
    EXPECT_FALSE(spell_syllable(c.initial, c.final).has_value());
  }
}

}  // namespace
}  // namespace velquor
