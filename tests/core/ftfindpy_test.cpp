// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "lookup/lookup.h"

namespace velquor {
namespace {

struct ConvertCase {
  const char* name;
  std::u32string_view ft;
  ConvertSettings settings;
  std::u32string_view pinyin;
};

const ConvertSettings kStart{};  // separate on, " ", tones off
// Keeps the tone digits, with one blank between syllables.
const ConvertSettings kTones{true, U" ", true};
const ConvertSettings kJoined{false, U" ", false};
const ConvertSettings kJoinedTones{false, U" ", true};

// 空 has an empty run; 长 has two entries; 末 ends the table.
const Tables kTables = make_tables(U"你ni3好hao3长chang2长zhang3空。e4绿lv4末mo4", U"");

// With tones off the final digit goes, so ni3 becomes ni, while lv4 keeps its v. In 你空好 the empty
// run adds only its separator, so ni, blank, nothing, blank, hao leaves two blanks. A separator of
// 7 is copied and never stripped as a tone. A character that is not found stays between
// separators, and a separator never starts the result.
const ConvertCase kCases[] = {
    {"starting settings", U"你好", kStart, U"ni hao"},
    {"tones on", U"你好", kTones, U"ni3 hao3"},
    {"separate off", U"你好", kJoined, U"nihao"},
    {"separate off, tones on", U"你好", kJoinedTones, U"ni3hao3"},
    {"missing character copied between separators", U"你，好", kStart, U"ni ， hao"},
    {"first entry of a character with several", U"长", kTones, U"chang2"},
    {"ü written v", U"绿", kTones, U"lv4"},
    {"entry at the very end of the table", U"末", kTones, U"mo4"},
    {"empty run appends only the separator", U"你空好", kStart, U"ni  hao"},
    {"empty run removes nothing before it, tones off", U"你空", kJoined, U"ni"},
    {"multi-character separator does not lead the result", U"你好", {true, U", ", false}, U"ni, hao"},
    {"multi-character separator, first character missing", U"，你", {true, U", ", false}, U"，, ni"},
    {"one-character separator equal to a leading missing character",
     U"，你",
     {true, U"，", false},
     U"，，ni"},
    {"empty separator with separate on", U"你好", {true, U"", true}, U"ni3hao3"},
    {"digit separator is never taken for a tone", U"你好", {true, U"7", false}, U"ni7hao"},
    {"digits and letters of the input are copied, not looked up", U"3个a你", kStart, U"3 个 a ni"},
    {"signs from 0 to z are copied", U"i:你", kJoined, U"i:ni"},
    {"character outside the BMP is one piece", U"\U0001F600你", kStart, U"\U0001F600 ni"},
    {"surrogate-free astral ideograph", U"\U00020000", kStart, U"\U00020000"},
};

TEST(Ftfindpy, Cases) {
  for (const ConvertCase& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ftfindpy(kTables, c.ft, c.settings), c.pinyin);
  }
}

TEST(Ftfindpy, NoInputLengthLimit) {
  std::u32string ft;
  for (int i = 0; i < 40000; ++i) ft += U"你";
  // 40000 characters of 你, run together with tones off, give ni 40000 times, which is 80000 signs.
  const std::u32string pinyin = ftfindpy(kTables, ft, kJoined);
  EXPECT_EQ(pinyin.size(), 80000u);
  EXPECT_EQ(pinyin.substr(79998), U"ni");
}

// Run together, a syllable starting with a, o or e after another syllable takes an apostrophe,
// in every tone style; a separator, the start of the text or a copied character needs none.
TEST(Ftfindpy, ApostropheBeforeAOrEWhenRunTogether) {
  // 空 has an empty run.
  const Tables t = make_tables(U"西xi1安an1先xian1皮pi2袄ao3天tian1门men2饿e4欧ou1空。", U"");
  // The fourth setting asks for tone marks; the syllables run together.
  const ConvertSettings marks{false, U" ", false, true};
  // In 西空安 the empty run of 空 writes nothing, so xi and an still meet and take the apostrophe; a
  // copied ， between them stops it.
  const ConvertCase cases[] = {
      {"a after a syllable", U"西安", kJoined, U"xi'an"},
      {"with tone digits", U"西安", kJoinedTones, U"xi1'an1"},
      {"with tone marks", U"西安", marks, U"xī'ān"},
      {"a marked a", U"皮袄", marks, U"pí'ǎo"},
      {"between syllables in a longer run", U"天安门", marks, U"tiān'ānmén"},
      {"e after a syllable", U"西饿", kJoined, U"xi'e"},
      {"o after a syllable", U"西欧", kJoined, U"xi'ou"},
      {"two syllables that both start with a", U"安安", kJoined, U"an'an"},
      {"one syllable is never cut", U"先", kJoined, U"xian"},
      {"no apostrophe at the start", U"安西", kJoined, U"anxi"},
      {"no apostrophe after a copied character", U"西，安", kJoined, U"xi，an"},
      {"an empty run writes nothing, so the syllables still meet", U"西空安", kJoined, U"xi'an"},
      {"empty separator with separate on", U"西安", {true, U"", false}, U"xi'an"},
      {"a separator keeps the syllables apart", U"西安", kStart, U"xi an"},
      {"a separator of one blank with marks", U"天安门", {true, U" ", false, true}, U"tiān ān mén"},
  };
  for (const ConvertCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ftfindpy(t, c.ft, c.settings), c.pinyin);
  }
}

// The notations other than pinyin go through the conversion; run together, they take no
// apostrophe, which belongs to written pinyin.
TEST(Ftfindpy, Notations) {
  const Tables t = make_tables(U"西xi1安an1你ni3好hao3绿lv4一yi1", U"");
  // Only the notation, separate and marks are set; the other settings keep their defaults, which
  // show as a single blank between pieces in the separated cases.
  auto in = [](Notation n, bool separate, bool marks = false) {
    ConvertSettings s;
    s.notation = n;
    s.separate = separate;
    s.marks = marks;
    return s;
  };
  // 一 is yi1 and has no initial, so its empty piece still leaves both blanks in n  h. Zhuyin run
  // together joins ㄒㄧ and ㄢ with no apostrophe, and the finals of xi1 and an1 are written with
  // marks as īān.
  const ConvertCase cases[] = {
      {"zhuyin, separated", U"你好", in(Notation::Zhuyin, true), U"ㄋㄧˇ ㄏㄠˇ"},
      {"zhuyin, run together", U"西安", in(Notation::Zhuyin, false), U"ㄒㄧㄢ"},
      {"finals with marks, run together", U"西安", in(Notation::Finals, false, true), U"īān"},
      {"initials keep the place of a syllable without one", U"你一好", in(Notation::Initials, true), U"n  h"},
      {"initials, run together", U"西安你好", in(Notation::Initials, false), U"xnh"},
      {"first letters", U"西安绿", in(Notation::First, false), U"xal"},
      {"a copied character between", U"你，好", in(Notation::First, true), U"n ， h"},
  };
  for (const ConvertCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ftfindpy(t, c.ft, c.settings), c.pinyin);
  }
}

}  // namespace
}  // namespace velquor
