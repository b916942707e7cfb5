// SPDX-License-Identifier: MIT
// Syllables as people type them, in the pinyin table's spelling.
#include "lookup/syllable_query.h"

#include <gtest/gtest.h>

#include "tests/support/typed_syllables.h"

namespace velquor {
namespace {

struct QueryCase {
  const char* name;
  std::u32string_view typed;
  std::u32string_view query;
};

const QueryCase kCases[] = {
    // Tone marks become a tone digit at the end.
    {"first tone", U"mā", U"ma1"},
    {"second tone", U"má", U"ma2"},
    {"third tone", U"nǐ", U"ni3"},
    {"fourth tone", U"mà", U"ma4"},
    {"mark on the second vowel", U"hǎo", U"hao3"},
    {"mark before a final consonant", U"zhōng", U"zhong1"},
    {"combining mark, as some systems paste it", U"ni\u030C", U"ni3"},
    {"capitalised, with a mark", U"Nǐ", U"ni3"},

    // ü is written v, or u after j, q, x and y.
    {"ü with a tone digit", U"lü4", U"lv4"},
    {"ü with a tone mark", U"lǜ", U"lv4"},
    {"ü with the first tone mark", U"lǖ", U"lv1"},
    {"ü with a combining diaeresis and caron", U"lu\u0308\u030C", U"lv3"},
    {"combining marks in the other order", U"lu\u030C\u0308", U"lv3"},
    {"ü without a tone: every tone", U"nü", U"nv"},
    {"lüe", U"lüè", U"lve4"},
    {"capital Ü", U"NÜ", U"NV"},
    {"ü after j", U"jü", U"ju"},
    {"ü after q", U"qǘ", U"qu2"},
    {"ü after x, in a longer final", U"xüé", U"xue2"},
    {"ü after y", U"yüè", U"yue4"},

    // The typed spellings lue and nue.
    {"lue", U"lue", U"lve"},
    {"lue with a tone digit", U"lue4", U"lve4"},
    {"nue with the neutral tone", U"nue5", U"nve5"},
    {"nue with a tone mark on u", U"nùe", U"nve4"},
    {"lue in capitals is exact", U"LUE", U"LUE"},
    {"lue with 0 is exact", U"lue0", U"lue0"},
    {"nue within a longer text is exact", U"nuer", U"nuer"},
    {"lu is exact", U"lu4", U"lu4"},

    // ê and the syllabic nasals.
    {"ê", U"ê", U"eh"},
    {"ê with the second tone", U"ế", U"eh2"},
    {"ê with the fourth tone", U"ề", U"eh4"},
    {"ê with a combining macron", U"ê\u0304", U"eh1"},
    {"m with the second tone", U"ḿ", U"m2"},
    {"m with a combining grave", U"m\u0300", U"m4"},
    {"n with the second tone", U"ń", U"n2"},
    {"ng with the third tone", U"ňg", U"ng3"},
    {"ng with the fourth tone", U"ǹg", U"ng4"},

    // Surrounding blanks.
    {"trailing blank, as pasted", U"ni3 ", U"ni3"},
    {"leading tab", U"\tni3", U"ni3"},
    {"line break around", U"\nni3\r\n", U"ni3"},
    {"no-break spaces", U"\u00A0ni\u00A0", U"ni"},
    {"ideographic spaces around a marked query", U"\u3000nǐ\u3000", U"ni3"},
    {"only blanks", U" \t ", U""},
    {"a blank inside stays", U"ni 3", U"ni 3"},

    // Capitals as at the start of a sentence; capitals throughout stay.
    {"capitalised, with a digit", U"Ni3", U"ni3"},
    {"capitalised, every tone", U"Zhong", U"zhong"},
    {"capitalised lue", U"Lue4", U"lve4"},
    {"capitalised nue with a mark", U"Nùe", U"nve4"},
    {"capitalised ü", U"Lǜ", U"lv4"},
    {"capitalised, alone", U"Ḿ", U"m2"},
    {"a capital inside stays", U"nI3", U"nI3"},
    {"capitals throughout with a mark stay", U"NǏ", U"NI3"},
    {"capitalised with a digit inside stays", U"N1i", U"N1i"},

    // Full-width forms, as an input method in full-width mode types them.
    {"full-width with a digit", U"ｎｉ３", U"ni3"},
    {"full-width capitalised", U"Ｎｉ３", U"ni3"},
    {"full-width lue", U"ｌｕｅ４", U"lve4"},
    {"full-width with a mark", U"ｎǐ", U"ni3"},
    {"full-width with ideographic spaces", U"\u3000ｎｉ\u3000", U"ni"},
    {"full-width capitals throughout stay, in ASCII", U"ＮＩ３", U"NI3"},
    {"full-width sign", U"ｎｉ！", U"ni!"},

    // Everything else keeps its exact form.
    {"ASCII capitals", U"NI3", U"NI3"},
    {"ASCII without a tone", U"ni", U"ni"},
    {"ASCII with a digit inside", U"n1i", U"n1i"},
    {"two tone marks", U"nǐhǎo", U"nǐhǎo"},
    {"a tone mark and a digit", U"nǐ3", U"nǐ3"},
    {"a digit first", U"3ǐ", U"3ǐ"},
    {"ü with a digit that is no tone", U"lü6", U"lü6"},
    {"diaeresis on a", U"ä", U"ä"},
    {"circumflex on a", U"â", U"â"},
    {"tilde", U"ñ", U"ñ"},
    {"a mark with no letter", U"\u0301a", U"\u0301a"},
    {"a Chinese character", U"你", U"你"},
    {"a blank inside a marked query", U"nǐ hǎo", U"nǐ hǎo"},
};

TEST(SyllableQuery, Cases) {
  for (const QueryCase& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(syllable_query(c.typed), c.query);
    EXPECT_EQ(syllable_query(c.query), c.query) << "a query in the table's spelling stays as it is";
  }
}

// The forms the window and velquor-cli are tested with, too.
TEST(SyllableQuery, FormsUsersType) {
  for (const testing::TypedSyllable& s : testing::kTypedSyllables) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(syllable_query(s.typed), s.spelled);
  }
}

}  // namespace
}  // namespace velquor
