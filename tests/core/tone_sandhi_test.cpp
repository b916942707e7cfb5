// SPDX-License-Identifier: MIT
#include "lookup/tone_sandhi.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "dict/utf8_text.h"

namespace velquor {
namespace {

// Keeps what reaches it: the pieces, and a mark where each text ended.
class Recorder : public PieceSink {
 public:
  void put(std::span<const ReadPiece> pieces) override {
    got.insert(got.end(), pieces.begin(), pieces.end());
  }
  void end_text() override { got.push_back(ReadPiece{U"<end>", {}, {}, {}, false}); }
  std::vector<ReadPiece> got;
};

// The readings of a small table, in citation tone as the dictionaries write them.
const std::map<char32_t, std::u32string> kTable = {
    {U'一', U"yi1"},  {U'不', U"bu4"},    {U'个', U"ge4"},    {U'天', U"tian1"}, {U'是', U"shi4"},
    {U'看', U"kan4"}, {U'九', U"jiu3"},   {U'年', U"nian2"},  {U'第', U"di4"},   {U'统', U"tong3"},
    {U'好', U"hao3"}, {U'定', U"ding4"},  {U'月', U"yue4"},   {U'号', U"hao4"},  {U'日', U"ri4"},
    {U'级', U"ji2"},  {U'等', U"deng3"},  {U'奖', U"jiang3"}, {U'思', U"si1"},   {U'想', U"xiang3"},
    {U'十', U"shi2"}, {U'百', U"bai3"},   {U'万', U"wan4"},   {U'初', U"chu1"},  {U'星', U"xing1"},
    {U'期', U"qi1"},  {U'样', U"yang4"},  {U'起', U"qi3"},    {U'下', U"xia4"},  {U'唯', U"wei2"},
    {U'的', U"de5"},  {U'上', U"shang4"}, {U'午', U"wu3"},    {U'试', U"shi4"},  {U'走', U"zou3"},
    {U'三', U"san1"}, {U'之', U"zhi1"},   {U'我', U"wo3"},    {U'偏', U"pian1"}, {U'来', U"lai2"},
    {U'了', U"le5"},
};

// A text as a reader gives it: each character of the table read, anything else copied.
std::vector<ReadPiece> read(std::u32string_view text) {
  std::vector<ReadPiece> pieces;
  for (const char32_t ch : text) {
    const auto found = kTable.find(ch);
    ReadPiece p;
    p.text = std::u32string(1, ch);
    if (found != kTable.end()) {
      p.raw = found->second;
      p.reading = U"styled " + found->second;  // any later field goes through untouched
      p.converted = true;
    }
    pieces.push_back(p);
  }
  return pieces;
}

// The readings that came out, one per converted piece, joined by blanks.
std::u32string raws(const std::vector<ReadPiece>& pieces) {
  std::u32string out;
  for (const ReadPiece& p : pieces) {
    if (!p.converted) continue;
    if (!out.empty()) out += U' ';
    out += p.raw;
  }
  return out;
}

// The pieces through the stage, given in two puts cut at cut, then the end of the text.
std::vector<ReadPiece> through(const std::vector<ReadPiece>& pieces, std::size_t cut) {
  Recorder out;
  ToneSandhi stage(out);
  const std::span<const ReadPiece> all(pieces);
  stage.put(all.first(cut));
  stage.put(all.subspan(cut));
  stage.end_text();
  EXPECT_EQ(out.got.back().text, U"<end>");
  out.got.pop_back();
  return out.got;
}

// Every case is given whole, one piece at a time and cut at every place: the stage holds back
// what depends on what follows, and its answer never depends on how the text came.
void expect_spoken(const std::vector<ReadPiece>& pieces, std::u32string_view expected) {
  for (std::size_t cut = 0; cut <= pieces.size(); ++cut) {
    SCOPED_TRACE("cut at " + std::to_string(cut));
    const std::vector<ReadPiece> got = through(pieces, cut);
    ASSERT_EQ(got.size(), pieces.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].text, pieces[i].text);
      EXPECT_EQ(got[i].reading, pieces[i].reading);
      EXPECT_EQ(got[i].converted, pieces[i].converted);
    }
    EXPECT_EQ(raws(got), expected);
  }
  Recorder out;
  ToneSandhi stage(out);
  for (const ReadPiece& p : pieces) stage.put({&p, 1});
  stage.end_text();
  out.got.pop_back();
  EXPECT_EQ(raws(out.got), expected);
}

TEST(ToneSandhi, SpokenTones) {
  const struct {
    std::u32string_view text, spoken;
  } cases[] = {
      // 不
      {U"不是", U"bu2 shi4"},
      {U"不好", U"bu4 hao3"},
      {U"不来", U"bu4 lai2"},
      {U"我偏不", U"wo3 pian1 bu4"},
      {U"不，", U"bu4"},
      {U"不一定", U"bu4 yi2 ding4"},  // 一 counts as its first tone
      // 一 before each tone
      {U"一个", U"yi2 ge4"},
      {U"一下", U"yi2 xia4"},
      {U"一天", U"yi4 tian1"},
      {U"一年", U"yi4 nian2"},
      {U"一起", U"yi4 qi3"},
      {U"一样", U"yi2 yang4"},
      {U"一的", U"yi2 de5"},  // a neutral tone counts as a fourth
      {U"一不", U"yi2 bu4"},  // 不 counts as its fourth tone
      // V一V
      {U"看一看", U"kan4 yi5 kan4"},
      {U"试一试", U"shi4 yi5 shi4"},
      {U"走一走", U"zou3 yi5 zou3"},
      {U"看了一看", U"kan4 le5 yi5 kan4"},
      {U"了一看", U"le5 yi2 kan4"},
      // the end of a phrase
      {U"一", U"yi1"},
      {U"统一", U"tong3 yi1"},
      {U"一，个", U"yi1 ge4"},
      {U"一A", U"yi1"},
      {U"看一", U"kan4 yi1"},
      // numbers
      {U"一九一一年", U"yi1 jiu3 yi1 yi1 nian2"},
      {U"一一", U"yi1 yi1"},
      {U"十一", U"shi2 yi1"},
      {U"十一个", U"shi2 yi1 ge4"},
      {U"三一三", U"san1 yi1 san1"},  // digits, not V一V
      {U"万一", U"wan4 yi1"},
      {U"一百", U"yi4 bai3"},
      {U"一万", U"yi2 wan4"},
      // ordinals, dates, numbered things, words that end in 一
      {U"第一", U"di4 yi1"},
      {U"第一个", U"di4 yi1 ge4"},
      {U"初一", U"chu1 yi1"},
      {U"星期一上午", U"xing1 qi1 yi1 shang4 wu3"},
      {U"一月", U"yi1 yue4"},
      {U"一号", U"yi1 hao4"},
      {U"一月一日", U"yi1 yue4 yi1 ri4"},
      {U"一日", U"yi2 ri4"},
      {U"一年级", U"yi1 nian2 ji2"},
      {U"一年的", U"yi4 nian2 de5"},
      {U"一等奖", U"yi1 deng3 jiang3"},
      {U"一等", U"yi4 deng3"},
      {U"统一思想", U"tong3 yi1 si1 xiang3"},
      {U"唯一的", U"wei2 yi1 de5"},
      {U"之一", U"zhi1 yi1"},
      // several in a text
      {U"一个一个", U"yi2 ge4 yi2 ge4"},
      {U"不是一天", U"bu2 shi4 yi4 tian1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(text_to_utf8(c.text));
    expect_spoken(read(c.text), c.spoken);
  }
}

// A tone the table already gives is the spoken one: it stays, and counts as it is after 不 only
// where it is not 一 or 不.
TEST(ToneSandhi, TonesFromTheTableStay) {
  auto piece = [](std::u32string_view text, std::u32string_view raw) {
    return ReadPiece{std::u32string(text), std::u32string(raw), {}, {}, true};
  };
  const struct {
    const char* name;
    std::vector<ReadPiece> pieces;
    std::u32string_view spoken;
  } cases[] = {
      {"赔不是", {piece(U"赔", U"pei2"), piece(U"不", U"bu2"), piece(U"是", U"shi4")}, U"pei2 bu2 shi4"},
      {"一样 read yi2 by the table", {piece(U"一", U"yi2"), piece(U"样", U"yang4")}, U"yi2 yang4"},
      {"不 before a 一 the table reads yi4",
       {piece(U"不", U"bu4"), piece(U"一", U"yi4"), piece(U"般", U"ban1")},
       U"bu4 yi4 ban1"},
      {"一个 with a neutral 个", {piece(U"一", U"yi1"), piece(U"个", U"ge5")}, U"yi2 ge5"},
      {"不 read fou3", {piece(U"不", U"fou3"), piece(U"是", U"shi4")}, U"fou3 shi4"},
      {"a 一 not read as Chinese", {ReadPiece{U"一", {}, {}, {}, false}, piece(U"个", U"ge4")}, U"ge4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expect_spoken(c.pieces, c.spoken);
  }
}

// Each text is read apart: what ended one text is not before the next, and a 一 at the end of a
// text is at the end of a phrase.
TEST(ToneSandhi, TextsAreApart) {
  Recorder out;
  ToneSandhi stage(out);
  for (const std::u32string_view text : {U"看一", U"看", U"统", U"一个"}) {
    const std::vector<ReadPiece> pieces = read(text);
    stage.put(pieces);
    stage.end_text();
  }
  std::u32string all;
  for (const ReadPiece& p : out.got) all += p.converted ? p.raw + U" " : p.text + U" ";
  EXPECT_EQ(all, U"kan4 yi1 <end> kan4 <end> tong3 <end> yi2 ge4 <end> ");
}

// What is held back is bounded: a long run of 一 and 不 goes on as it comes, two pieces at most
// waiting for what follows.
TEST(ToneSandhi, HoldsBackAtMostTwoPieces) {
  Recorder out;
  ToneSandhi stage(out);
  const std::vector<ReadPiece> pieces = read(std::u32string(3000, U'一') + U"不不不一年一等一个");
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    stage.put({&pieces[i], 1});
    ASSERT_GE(out.got.size() + 2, i + 1) << "after piece " << i;
  }
  stage.end_text();
  EXPECT_EQ(out.got.size(), pieces.size() + 1);
}

}  // namespace
}  // namespace velquor
