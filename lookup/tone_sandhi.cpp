// SPDX-License-Identifier: MIT
#include "tone_sandhi.h"

#include <algorithm>
#include <string_view>

namespace velquor {

namespace {

constexpr char32_t kYi = U'一', kBu = U'不';

// The first character of a piece read as Chinese, or 0.
char32_t character(const ReadPiece& p) { return p.converted && !p.text.empty() ? p.text[0] : 0; }

// 一 or 不 in its citation tone, whose tone depends on what follows.
bool waits(const ReadPiece& p) {
  const char32_t ch = character(p);
  return (ch == kYi && p.raw == U"yi1") || (ch == kBu && p.raw == U"bu4");
}

bool one_of(char32_t ch, std::u32string_view set) {
  return ch != 0 && set.find(ch) != std::u32string_view::npos;
}

// Digits read one by one, and 十, which 一 before it also keeps (一十); the counts 百 千 万 亿
// after 一 are not among them.
constexpr std::u32string_view kDigits = U"〇零一二三四五六七八九十";
constexpr std::u32string_view kNumerals = U"〇零一二三四五六七八九十百千万亿两";
// Characters before 一 that make it an ordinal or end a word with it.
constexpr std::u32string_view kCitationAfter = U"第初统唯单专逐划合归之";

// The tone of a piece as the next one's rule sees it: 一 and 不 by their citation tones.
int tone_of(const ReadPiece& p) {
  const char32_t ch = character(p);
  if (ch == 0 || p.raw.empty()) return 0;
  if (ch == kYi && p.raw.starts_with(U"yi")) return 1;
  if (ch == kBu && p.raw.starts_with(U"bu")) return 4;
  const char32_t digit = p.raw.back();
  return digit >= U'1' && digit <= U'5' ? static_cast<int>(digit - U'0') : 0;
}

}  // namespace

void ToneSandhi::put(std::span<const ReadPiece> pieces) {
  std::size_t start = 0;  // the first piece not yet handed on or held
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (held_.empty()) {
      if (!waits(pieces[i])) continue;
      passed(pieces.subspan(start, i - start));
      held_.push_back(pieces[i]);
    } else {
      held_.push_back(pieces[i]);
      release(false);
    }
    start = i + 1;
  }
  if (held_.empty()) passed(pieces.subspan(start));
}

void ToneSandhi::end_text() {
  release(true);
  before_[0].clear();
  before_[1].clear();
  next_.end_text();
}

void ToneSandhi::passed(std::span<const ReadPiece> pieces) {
  if (pieces.empty()) return;
  next_.put(pieces);
  for (std::size_t k = pieces.size() > 2 ? pieces.size() - 2 : 0; k < pieces.size(); ++k) {
    before_[1] = std::move(before_[0]);
    before_[0].assign(character(pieces[k]) != 0 ? std::u32string_view(pieces[k].text)
                                                : std::u32string_view());
  }
}

void ToneSandhi::release(bool ended) {
  std::size_t k = 0;
  while (k < held_.size() && (!waits(held_[k]) || decided(k, ended))) ++k;
  const std::span<const ReadPiece> ready(held_.data(), k);
  passed(ready);
  held_.erase(held_.begin(), held_.begin() + static_cast<std::ptrdiff_t>(k));
  // What was held after a piece that still waits stays held; with nothing waiting, all went on.
}

std::u32string_view ToneSandhi::before(std::size_t k, std::size_t back) const {
  if (back <= k) {
    const ReadPiece& p = held_[k - back];
    return character(p) != 0 ? std::u32string_view(p.text) : std::u32string_view();
  }
  const std::size_t from_passed = back - k - 1;
  return from_passed < 2 ? std::u32string_view(before_[from_passed]) : std::u32string_view();
}

bool ToneSandhi::decided(std::size_t k, bool ended) {
  ReadPiece& p = held_[k];
  const std::size_t known = held_.size() - k - 1;  // pieces known after p
  const ReadPiece* next = known >= 1 ? &held_[k + 1] : nullptr;
  const ReadPiece* after_next = known >= 2 ? &held_[k + 2] : nullptr;
  if (!next && !ended) return false;
  const char32_t n = next ? character(*next) : 0;
  if (character(p) == kBu) {
    const int tone = next ? tone_of(*next) : 0;
    if (tone == 4 || tone == 5) p.raw = U"bu2";
    return true;
  }
  // 一: what follows the next piece matters only for 年级 and 等奖.
  if ((n == U'年' || n == U'等') && !after_next && !ended) return false;
  if (n == 0) return true;  // the end of a phrase
  const std::u32string_view prev = before(k, 1), prev2 = before(k, 2);
  const char32_t b = prev.empty() ? 0 : prev[0];
  // V一V and V了一V, but not the second 一 of 一个一个, 一步一步.
  const bool repeated = (prev == next->text && prev2 != U"一") || (b == U'了' && prev2 == next->text);
  if (b != 0 && repeated && !one_of(b, kNumerals)) {
    p.raw = U"yi5";  // V一V
    return true;
  }
  const char32_t nn = after_next ? character(*after_next) : 0;
  const bool citation = one_of(b, kNumerals) || one_of(n, kDigits) || one_of(b, kCitationAfter) ||
                        (prev2 == U"星" && b == U'期') || (prev2 == U"礼" && b == U'拜') || n == U'月' ||
                        n == U'号' || (b == U'月' && n == U'日') || (n == U'年' && nn == U'级') ||
                        (n == U'等' && nn == U'奖');
  if (citation) return true;
  const int tone = tone_of(*next);
  if (tone == 4 || tone == 5) p.raw = U"yi2";
  if (tone >= 1 && tone <= 3) p.raw = U"yi4";
  return true;
}

}  // namespace velquor
