// SPDX-License-Identifier: MIT
#include "lookup/notation.h"

#include <gtest/gtest.h>

#include "dict/utf8_text.h"
#include "lookup/reading_style.h"

namespace velquor {
namespace {

// Only the notation, tones, marks and umlaut fields are set, and the rest keep ConvertSettings'
// defaults. The second argument asks for tone digits and the third for tone marks, so settings(n,
// true) means digits and settings(n, false, true) means marks.
ConvertSettings settings(Notation notation, bool tones = false, bool marks = false,
                         Umlaut umlaut = Umlaut::Usual) {
  ConvertSettings s;
  s.notation = notation;
  s.tones = tones;
  s.marks = marks;
  s.umlaut = umlaut;
  return s;
}

std::u32string written(std::u32string_view reading, const ConvertSettings& s) {
  // The buffer starts out holding text, and no expected value below contains it. So every
  // expectation also requires write_reading to replace what out holds: appending would put "left
  // over" in front of each answer.
  std::u32string out = U"left over";
  write_reading(reading, s, out);
  return out;
}

// Each syllable in every notation, ü as usual.
TEST(Notation, EverySyllableInEveryNotation) {
  // Each row gives one reading and its expected text in nine settings, in this order: letters
  // bare, with digits and with marks; the initial alone; the final bare, with a digit and with a
  // mark; the first letter; and zhuyin. For example, zhuang4 splits into zh and uang, so Finals
  // gives uang4 with tones and uàng with marks.
  const struct {
    std::u32string_view reading, plain, digits, marks, initial, final, final_digit, final_mark, first, zhuyin;
  } cases[] = {
      {U"zhuang4", U"zhuang", U"zhuang4", U"zhuàng", U"zh", U"uang", U"uang4", U"uàng", U"z", U"ㄓㄨㄤˋ"},
      {U"chi1", U"chi", U"chi1", U"chī", U"ch", U"i", U"i1", U"ī", U"c", U"ㄔ"},
      {U"shi4", U"shi", U"shi4", U"shì", U"sh", U"i", U"i4", U"ì", U"s", U"ㄕˋ"},
      {U"ri4", U"ri", U"ri4", U"rì", U"r", U"i", U"i4", U"ì", U"r", U"ㄖˋ"},
      {U"zi3", U"zi", U"zi3", U"zǐ", U"z", U"i", U"i3", U"ǐ", U"z", U"ㄗˇ"},
      {U"ci2", U"ci", U"ci2", U"cí", U"c", U"i", U"i2", U"í", U"c", U"ㄘˊ"},
      {U"si1", U"si", U"si1", U"sī", U"s", U"i", U"i1", U"ī", U"s", U"ㄙ"},
      {U"ba1", U"ba", U"ba1", U"bā", U"b", U"a", U"a1", U"ā", U"b", U"ㄅㄚ"},
      {U"pao3", U"pao", U"pao3", U"pǎo", U"p", U"ao", U"ao3", U"ǎo", U"p", U"ㄆㄠˇ"},
      {U"ma5", U"ma", U"ma5", U"ma", U"m", U"a", U"a5", U"a", U"m", U"˙ㄇㄚ"},
      {U"fei1", U"fei", U"fei1", U"fēi", U"f", U"ei", U"ei1", U"ēi", U"f", U"ㄈㄟ"},
      {U"dou4", U"dou", U"dou4", U"dòu", U"d", U"ou", U"ou4", U"òu", U"d", U"ㄉㄡˋ"},
      {U"tian1", U"tian", U"tian1", U"tiān", U"t", U"ian", U"ian1", U"iān", U"t", U"ㄊㄧㄢ"},
      {U"ni3", U"ni", U"ni3", U"nǐ", U"n", U"i", U"i3", U"ǐ", U"n", U"ㄋㄧˇ"},
      {U"lv4", U"lv", U"lv4", U"lǜ", U"l", U"v", U"v4", U"ǜ", U"l", U"ㄌㄩˋ"},
      {U"nve4", U"nve", U"nve4", U"nüè", U"n", U"ve", U"ve4", U"üè", U"n", U"ㄋㄩㄝˋ"},
      {U"ge4", U"ge", U"ge4", U"gè", U"g", U"e", U"e4", U"è", U"g", U"ㄍㄜˋ"},
      {U"kong1", U"kong", U"kong1", U"kōng", U"k", U"ong", U"ong1", U"ōng", U"k", U"ㄎㄨㄥ"},
      {U"hen3", U"hen", U"hen3", U"hěn", U"h", U"en", U"en3", U"ěn", U"h", U"ㄏㄣˇ"},
      {U"jiong3", U"jiong", U"jiong3", U"jiǒng", U"j", U"iong", U"iong3", U"iǒng", U"j", U"ㄐㄩㄥˇ"},
      {U"qu4", U"qu", U"qu4", U"qù", U"q", U"v", U"v4", U"ǜ", U"q", U"ㄑㄩˋ"},
      {U"xue2", U"xue", U"xue2", U"xué", U"x", U"ve", U"ve2", U"üé", U"x", U"ㄒㄩㄝˊ"},
      {U"jun1", U"jun", U"jun1", U"jūn", U"j", U"vn", U"vn1", U"ǖn", U"j", U"ㄐㄩㄣ"},
      {U"bo2", U"bo", U"bo2", U"bó", U"b", U"o", U"o2", U"ó", U"b", U"ㄅㄛˊ"},
      // y and w are spelling: no initial, the full final.
      {U"yi1", U"yi", U"yi1", U"yī", U"", U"i", U"i1", U"ī", U"y", U"ㄧ"},
      {U"ying1", U"ying", U"ying1", U"yīng", U"", U"ing", U"ing1", U"īng", U"y", U"ㄧㄥ"},
      {U"ya4", U"ya", U"ya4", U"yà", U"", U"ia", U"ia4", U"ià", U"y", U"ㄧㄚˋ"},
      {U"you3", U"you", U"you3", U"yǒu", U"", U"iou", U"iou3", U"iǒu", U"y", U"ㄧㄡˇ"},
      {U"yong3", U"yong", U"yong3", U"yǒng", U"", U"iong", U"iong3", U"iǒng", U"y", U"ㄩㄥˇ"},
      {U"yu2", U"yu", U"yu2", U"yú", U"", U"v", U"v2", U"ǘ", U"y", U"ㄩˊ"},
      {U"yuan2", U"yuan", U"yuan2", U"yuán", U"", U"van", U"van2", U"üán", U"y", U"ㄩㄢˊ"},
      {U"yue4", U"yue", U"yue4", U"yuè", U"", U"ve", U"ve4", U"üè", U"y", U"ㄩㄝˋ"},
      {U"wu3", U"wu", U"wu3", U"wǔ", U"", U"u", U"u3", U"ǔ", U"w", U"ㄨˇ"},
      {U"wei4", U"wei", U"wei4", U"wèi", U"", U"uei", U"uei4", U"uèi", U"w", U"ㄨㄟˋ"},
      {U"weng1", U"weng", U"weng1", U"wēng", U"", U"ueng", U"ueng1", U"uēng", U"w", U"ㄨㄥ"},
      // The shortened finals written out.
      {U"liu2", U"liu", U"liu2", U"liú", U"l", U"iou", U"iou2", U"ióu", U"l", U"ㄌㄧㄡˊ"},
      {U"gui4", U"gui", U"gui4", U"guì", U"g", U"uei", U"uei4", U"uèi", U"g", U"ㄍㄨㄟˋ"},
      {U"lun2", U"lun", U"lun2", U"lún", U"l", U"uen", U"uen2", U"uén", U"l", U"ㄌㄨㄣˊ"},
      // Syllables without an initial, er and the r of erhua, ê, the syllabic nasals.
      {U"an1", U"an", U"an1", U"ān", U"", U"an", U"an1", U"ān", U"a", U"ㄢ"},
      {U"e4", U"e", U"e4", U"è", U"", U"e", U"e4", U"è", U"e", U"ㄜˋ"},
      {U"er2", U"er", U"er2", U"ér", U"", U"er", U"er2", U"ér", U"e", U"ㄦˊ"},
      {U"er5", U"er", U"er5", U"er", U"", U"er", U"er5", U"er", U"e", U"˙ㄦ"},
      {U"r5", U"r", U"r5", U"r", U"", U"r", U"r5", U"r", U"r", U"ㄦ"},
      {U"eh2", U"eh", U"eh2", U"ế", U"", U"ê", U"ê2", U"ế", U"e", U"ㄝˊ"},
      {U"m2", U"m", U"m2", U"ḿ", U"", U"m", U"m2", U"ḿ", U"m", U"ㄇˊ"},
      {U"ng2", U"ng", U"ng2", U"ńg", U"", U"ng", U"ng2", U"ńg", U"n", U"ㄫˊ"},
      {U"hng4", U"hng", U"hng4", U"hǹg", U"h", U"ng", U"ng4", U"ǹg", U"h", U"ㄏㄫˋ"},
      // No syllable: written as pinyin would be.
      {U"xyz3", U"xyz", U"xyz3", U"xyz3", U"xyz", U"xyz", U"xyz3", U"xyz3", U"xyz", U"xyz"},
  };
  for (const auto& c : cases) {
    // Labels each failure with its reading in UTF-8, so the failing row can be found among the
    // fifty.
    SCOPED_TRACE(text_to_utf8(c.reading));
    EXPECT_EQ(written(c.reading, settings(Notation::Letters)), c.plain);
    EXPECT_EQ(written(c.reading, settings(Notation::Letters, true)), c.digits);
    EXPECT_EQ(written(c.reading, settings(Notation::Letters, false, true)), c.marks);
    EXPECT_EQ(written(c.reading, settings(Notation::Initials)), c.initial);
    EXPECT_EQ(written(c.reading, settings(Notation::Finals)), c.final);
    // Finals writes the final spelled out, with ü as v: qu4 gives v4, jun1 gives vn1 and you3
    // gives iou3. The digit follows the whole final.
    EXPECT_EQ(written(c.reading, settings(Notation::Finals, true)), c.final_digit);
    EXPECT_EQ(written(c.reading, settings(Notation::Finals, false, true)), c.final_mark);
    // First takes the first letter of the spelled syllable, not of the initial. So zhuang4 gives
    // z, yi1 gives y and an1 gives a, while a run that is no syllable, like xyz3, comes back whole
    // without its digit.
    EXPECT_EQ(written(c.reading, settings(Notation::First)), c.first);
    // Zhuyin writes no sign for the first tone (chi1 gives ㄔ) and puts ˙ in front for the neutral
    // tone (ma5 gives ˙ㄇㄚ). The r of erhua, r5, gives ㄦ with no dot.
    EXPECT_EQ(written(c.reading, settings(Notation::Zhuyin)), c.zhuyin);
    // Tones change nothing in the notations that write none in letters.
    for (const Notation n : {Notation::Initials, Notation::First, Notation::Zhuyin}) {
      // Compares the output with tones on, with marks on and with neither. For Initials, First and
      // Zhuyin, neither flag may change the answer; Zhuyin's tone signs are written in every case,
      // as its column shows.
      EXPECT_EQ(written(c.reading, settings(n, true)), written(c.reading, settings(n, false, true)));
      EXPECT_EQ(written(c.reading, settings(n, true)), written(c.reading, settings(n)));
    }
  }
}

// ü written v or ü, whichever is asked, wherever a notation writes it.
TEST(Notation, UmlautAsAsked) {
  const struct {
    std::u32string_view reading;
    Notation notation;
    bool tones, marks;
    Umlaut umlaut;
    std::u32string_view expected;
  } cases[] = {
      {U"lv4", Notation::Letters, false, false, Umlaut::U, U"lü"},
      {U"lv4", Notation::Letters, true, false, Umlaut::U, U"lü4"},
      {U"lv4", Notation::Letters, false, false, Umlaut::V, U"lv"},
      {U"lv4", Notation::Letters, false, true, Umlaut::U, U"lǜ"},
      {U"lv4", Notation::Letters, false, true, Umlaut::V, U"lv\u0300"},
      {U"lv3", Notation::Letters, false, true, Umlaut::V, U"lv\u030C"},
      {U"nv5", Notation::Letters, false, true, Umlaut::V, U"nv"},
      {U"nve4", Notation::Letters, false, true, Umlaut::V, U"nvè"},
      {U"lve4", Notation::Letters, false, false, Umlaut::U, U"lüe"},
      {U"qu4", Notation::Letters, false, false, Umlaut::U, U"qu"},  // spelled u after q
      {U"ni3", Notation::Letters, false, true, Umlaut::V, U"nǐ"},
      {U"lv4", Notation::Finals, false, false, Umlaut::U, U"ü"},
      {U"ju1", Notation::Finals, true, false, Umlaut::U, U"ü1"},
      {U"yuan2", Notation::Finals, false, true, Umlaut::V, U"ván"},
      {U"yu2", Notation::Finals, false, true, Umlaut::V, U"v\u0301"},
      {U"lv4", Notation::Zhuyin, false, false, Umlaut::V, U"ㄌㄩˋ"},
      {U"lv4", Notation::First, false, false, Umlaut::U, U"l"},
      {U"lv4", Notation::Initials, false, false, Umlaut::U, U"l"},
  };
  // With Umlaut::U, lv4 gives lü but qu4 stays qu. With Umlaut::V, marks sit on v as combining
  // signs: lv3 gives v with U+030C, and the neutral tone nv5 gets none. Zhuyin, First and Initials
  // write the same either way.
  for (const auto& c : cases) {
    // The trace shows the expected text as well as the reading, because lv4 appears in many rows.
    SCOPED_TRACE(text_to_utf8(c.reading) + " -> " + text_to_utf8(c.expected));
    EXPECT_EQ(written(c.reading, settings(c.notation, c.tones, c.marks, c.umlaut)), c.expected);
  }
}

// The single styling point gives what write_reading gives, and today's answers when the settings
// are the window's.
TEST(Notation, StyledReadingFollowsTheSettings) {
  // One buffer serves every styled_reading call. Each answer is checked against a fresh
  // write_reading, so no call may depend on what the previous call left in the buffer.
  std::u32string buffer;
  // These readings cover ü, a two-letter initial, the neutral tone, y spelling, ê and a run that
  // is no syllable.
  for (const std::u32string_view reading : {U"lv4", U"zhuang4", U"ma5", U"yuan2", U"eh2", U"xyz3"}) {
    SCOPED_TRACE(text_to_utf8(reading));
    // Covers 5 notations × 3 umlauts × 2 × 2 flags, which is 60 settings for each of six readings:
    // 360 comparisons.
    for (const Notation n :
         {Notation::Letters, Notation::Initials, Notation::Finals, Notation::First, Notation::Zhuyin}) {
      for (const Umlaut u : {Umlaut::Usual, Umlaut::V, Umlaut::U}) {
        for (const bool tones : {false, true}) {
          for (const bool marks : {false, true}) {
            const ConvertSettings s = settings(n, tones, marks, u);
            EXPECT_EQ(styled_reading(reading, s, buffer), written(reading, s));
          }
        }
      }
    }
  }
  ConvertSettings window;
  // With default settings, lv4 gives lv, the same as Letters with no tones and no marks.
  EXPECT_EQ(styled_reading(U"lv4", window, buffer), U"lv");
  window.tones = true;
  EXPECT_EQ(styled_reading(U"lv4", window, buffer), U"lv4");
  window.marks = true;
  // Tones is still true here, yet the answer is lǜ rather than lv4, so marks win when both flags
  // are set.
  EXPECT_EQ(styled_reading(U"lv4", window, buffer), U"lǜ");
}

}  // namespace
}  // namespace velquor
