// SPDX-License-Identifier: MIT
// Names: surnames read as surnames, longest first, given names as given names, over the shipped
// tables and model; the same characters in running text keep their ordinary readings.
#include "lookup/names.h"

#include <gtest/gtest.h>

#include "dict/readin.h"
#include "dict/utf8_text.h"
#include "dict/words_writer.h"
#include "lookup/plain_writer.h"
#include "lookup/reading_styler.h"
#include "tests/support/shipped_tables.h"

namespace velquor {
namespace {

ConvertSettings marks() {
  ConvertSettings s;
  s.marks = true;
  return s;
}

// A name read in blocks of block code points, through the stages the command line uses.
std::u32string read_name(NamesInPieces& names, std::u32string_view text, std::size_t block,
                         const ConvertSettings& s = marks()) {
  std::u32string out;
  PlainWriter writer(s, [&](std::u32string_view part) { out += part; });
  ReadingStyler styler(s, writer);
  for (std::size_t i = 0; i < text.size(); i += block) names.add(text.substr(i, block), styler);
  names.finish(styler);
  return out;
}

class ShippedNames : public ::testing::Test {
 protected:
  const Tables* tables_ = &shipped_tables().tables;
  const WordTable* words_ = &shipped_tables().words;
  const PolyphoneModel* model_ = &shipped_tables().model;
};

TEST_F(ShippedNames, SurnamesAndGivenNames) {
  // as_text: the same characters read as running text, where the name's reading must not leak
  // into it (empty: not checked here).
  const struct {
    std::u32string_view name, as_name, as_text;
  } cases[] = {
      {U"单田芳", U"shàn tián fāng", U"dān tián fāng"},
      // Two given-name characters after a surname standing alone: a name in running text too.
      {U"曾小贤", U"zēng xiǎo xián", U"zēng xiǎo xián"},
      {U"解缙", U"xiè jìn", U""},
      {U"仇英", U"qiú yīng", U""},
      {U"朴槿惠", U"piáo jǐn huì", U""},
      {U"区小明", U"ōu xiǎo míng", U""},
      {U"查良镛", U"zhā liáng yōng", U""},
      {U"盖聂", U"gě niè", U""},
      {U"覃明", U"qín míng", U""},
      {U"肖战", U"xiāo zhàn", U""},
      {U"欧阳修", U"ōu yáng xiū", U""},
      {U"司马光", U"sī mǎ guāng", U""},
      {U"尉迟恭", U"yù chí gōng", U""},
      {U"万俟卨", U"mò qí xiè", U""},
      {U"单于", U"chán yú", U""},
      {U"长孙无忌", U"zhǎng sūn wú jì", U""},
      {U"令狐冲", U"líng hú chōng", U""},
      // Given-name characters standing alone, whatever the neighbours would make of them.
      {U"李行", U"lǐ xíng", U""},
      {U"刘长乐", U"liú cháng lè", U""},
      {U"李兴", U"lǐ xīng", U""},
      {U"王茜", U"wáng qiàn", U""},
      // A surname and a given name that would make a word across the boundary: 单 and 位.
      {U"单位", U"shàn wèi", U"dān wèi"},
      {U"解放", U"xiè fàng", U"jiě fàng"},
      {U"曾经", U"zēng jīng", U"céng jīng"},
      // No known surname: the whole text is a given name.
      {U"小明", U"xiǎo míng", U""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(text_to_utf8(c.name));
    for (const std::size_t block : {1u, 2u, 8u}) {
      NamesInPieces names(*tables_, *words_, model_, nullptr, 1);
      EXPECT_EQ(read_name(names, c.name, block), c.as_name);
    }
    if (!c.as_text.empty()) {
      EXPECT_EQ(ftfindpy_words(*tables_, *words_, c.name, marks(), model_), c.as_text);
    }
  }
}

// One converter reads name after name; the separator and the apostrophe go on across the surname.
TEST_F(ShippedNames, NameAfterNameAndRunTogether) {
  ConvertSettings joined = marks();
  joined.separate = false;
  NamesInPieces names(*tables_, *words_, model_, nullptr);
  EXPECT_EQ(read_name(names, U"欧阳修", 3, joined), U"ōuyángxiū");
  EXPECT_EQ(read_name(names, U"单安", 1, joined), U"shàn'ān");
  EXPECT_EQ(read_name(names, U"", 1, joined), U"");
  EXPECT_EQ(read_name(names, U"曾", 1, joined), U"zēng");
}

TEST_F(ShippedNames, UserWordsWin) {
  UserWords user;
  user.add_text("my.txt", "单田芳 dan1 tian2 fang1\n曾 ceng2\n小贤 xiao3 xuan2\n乐 yue4\n");
  const struct {
    std::u32string_view name, as_name;
  } cases[] = {
      {U"单田芳", U"dān tián fāng"},   // a user word holding the surname
      {U"曾小贤", U"céng xiǎo xuán"},  // a one-character entry for the surname, a user word after it
      {U"张乐", U"zhāng yuè"},         // the user's reading over the given-name reading
      {U"单小明", U"shàn xiǎo míng"},  // no user word at the start
  };
  for (const auto& c : cases) {
    NamesInPieces names(*tables_, *words_, model_, &user);
    EXPECT_EQ(read_name(names, c.name, 2), c.as_name) << text_to_utf8(c.name);
  }
}

TEST(BuiltInNames, SurnamesLongestFirst) {
  const UserWords& surnames = built_in_surnames();
  EXPECT_EQ(surname_length(surnames, U"欧阳修"), 2u);
  EXPECT_EQ(surname_length(surnames, U"欧文"), 1u);
  EXPECT_EQ(surname_length(surnames, U"单于"), 2u);
  EXPECT_EQ(surname_length(surnames, U"小明"), 0u);
  EXPECT_EQ(surname_length(surnames, U""), 0u);
  EXPECT_EQ(built_in_given_names().reading_alone(U'茜'), "qian4");
}

}  // namespace
}  // namespace velquor
