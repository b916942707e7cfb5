// SPDX-License-Identifier: MIT
// The spoken tones of 一 and 不: a stage of a conversion read as pieces (read_piece.h) that
// changes their reading from the citation tone the dictionaries write to the tone they are said
// with, and hands every piece on to the next stage.
//
// 不 (bu4) before a fourth tone is bu2 (不是 bú shì), else it stays bu4 (不好 bù hǎo).
// 一 (yi1) before a fourth tone is yi2 (一个 yí gè), before a first, second or third yi4 (一天 yì
// tiān); a neutral tone after them counts as the fourth it comes from (一个 with ge5). Between a
// verb said twice, V一V or V了一V, 一 is neutral, yi5 (看一看 kàn yi kàn, 看了一看 kàn le yi kàn), but
// not in 一个一个, 一步一步, whose 一 count. 一 keeps yi1:
//   * at the end of a phrase: before punctuation, text that is not Chinese, or the end;
//   * in numbers read digit by digit and after any numeral (一九一一年, 一一, 十一, 三十一, 万一);
//     before 百, 千, 万 and 亿 it is a count and changes (一百 yì bǎi, 一万 yí wàn);
//   * as an ordinal, after 第 and 初 (第一, 初一), and in the weekday 星期一, 礼拜一;
//   * at the end of the words that end in it (统一, 唯一, 单一, 专一, 逐一, 划一, 合一, 归一,
//     之一), even before more text (统一思想);
//   * in the names of months, days and numbered things said in citation tone: 一月, 一号, 月一日,
//     一年级, 一等奖.
// The next reading counts as the table gives it, but 一 and 不 count as their citation tones
// (不一定 bù yí dìng). A reading the table already gives in another tone (赔不是 péi bú shì) is the
// spoken one and stays, so the stage never changes a tone twice.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "read_piece.h"

namespace velquor {

class ToneSandhi : public PieceSink {
 public:
  // next must outlive the stage.
  explicit ToneSandhi(PieceSink& next) : next_(next) {}
  // Pieces go on at once, but from a 一 or 不 on, which wait for the one or two pieces after them.
  void put(std::span<const ReadPiece> pieces) override;
  void end_text() override;

 private:
  void release(bool ended);                        // hands on the held pieces that can be decided
  void passed(std::span<const ReadPiece> pieces);  // remembers the last pieces handed on
  bool decided(std::size_t k, bool ended);         // sets the tone of held_[k], if known yet
  std::u32string_view before(std::size_t k, std::size_t back) const;  // text back pieces before k

  PieceSink& next_;
  std::vector<ReadPiece> held_;  // from the first piece that waits for what follows
  // The Chinese text of the last two pieces handed on, the nearest first; empty for a piece that
  // was not Chinese or before the start of the text.
  std::u32string before_[2];
};

}  // namespace velquor
