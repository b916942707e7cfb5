// SPDX-License-Identifier: MIT
#include "polyphones.h"

#include <vector>

#include "dict/chartests.h"

namespace velquor {

namespace {

bool among(char32_t ch, std::u32string_view set) { return set.find(ch) != std::u32string_view::npos; }

// A reading other than the character's default, taken when the character just before it (or just
// after it) is one of a few.
struct Exception {
  std::u32string_view before;
  std::u32string_view after;
  std::u32string_view reading;
};

// A polyphone standing alone: the words table already reads it inside its words (了解 liao3, 银行
// hang2, 首都 du1, 重新 chong2), so what remains is mostly its use as a word of its own, which
// these readings describe (an empty reading leaves the character to the table). Simplified and
// traditional forms side by side.
struct Rule {
  std::u32string_view forms;
  std::u32string_view reading;
  Exception exceptions[2];
  // The reading at the end of a phrase, where an adverb or preposition never stands (还 "to
  // return", 相 "appearance"), or empty.
  std::u32string_view at_end = {};
};

// Numerals and ordinal signs: what stands before a classifier.
constexpr std::u32string_view kNumerals = U"一二三四五六七八九十百千万萬两兩几幾数數第首末每";

constexpr Rule kRules[] = {
    // 为 alone is mostly the copula or "as" (以此为例, 面积为); "for" before a person (为我们).
    {U"为為爲", U"wei2", {{U"", U"你您我他她它们們人民大国國自己谁誰", U"wei4"}, {}}},
    // 着 after a verb marks duration (看着); the verb 着 of 着火, 着陆 lives in words.
    {U"着著", U"zhe5", {}},
    // 还 alone is the adverb "still"; "to return" before what is returned.
    {U"还還", U"hai2", {{U"", U"给給钱錢债債款清击擊乡鄉书書", U"huan2"}, {}}, U"huan2"},
    // 都 alone is "all"; the capital 都 lives in words (首都, 都市, 成都), or ends a phrase (建都).
    {U"都", U"dou1", {}, U"du1"},
    // 长 alone is "long", "to grow" before what grows or how (长出, 长满, 长得).
    {U"长長", U"chang2", {{U"", U"出满滿大高成胖得", U"zhang3"}, {}}},
    // 重 alone is "heavy", "again" before a verb of doing something anew.
    {U"重",
     U"zhong4",
     {{U"", U"新复復建叠疊返逢申演组組修回写寫拍播印制製装裝排启啟现現温溫整编編译譯审審选選", U"chong2"},
      {}}},
    // 行 alone is "to go, to do, all right"; the row and trade readings live in words (行业, 银行).
    {U"行", U"xing2", {}},
    // 种 alone is the classifier "kind"; "to plant" before what is planted.
    {U"种種", U"zhong3", {{U"", U"树樹菜花地田粮糧瓜豆稻麦麥草", U"zhong4"}, {}}},
    // 相 alone is "each other"; its xiang4 (look, minister) lives in words (首相, 相貌).
    {U"相", U"xiang1", {}, U"xiang4"},
    // 数 alone is "several" (数个, 数百); "to count" in 数一数.
    {U"数數", U"shu4", {{U"", U"一", U"shu3"}, {U"一", U"", U"shu3"}}},
    // 调 alone is "to transfer" (调到, 调往); "to adjust" lives in words (调整, 调节).
    {U"调調", U"diao4", {}},
    // 什 is shen2 only in 什么, a word; alone it is shi2 "ten, assorted" (什锦 and names).
    {U"什", U"shi2", {}},
    // 尽 alone is "to exhaust, entirely" (尽其所能); jin3 lives in words (尽管, 尽量, 尽快).
    {U"尽盡", U"jin4", {}},
    // 曲 alone is a song or a piece of music (一曲, 作曲); "bent" lives in words (弯曲, 曲线).
    {U"曲", U"qu3", {}},
    // 卷 after a number is a volume (共十卷, 第三卷); otherwise its own reading in the table.
    {U"卷", U"", {{kNumerals, U"", U"juan4"}, {}}},
    // 率 alone leads (率军, 率部); the rate lv4 lives in words (效率, 频率).
    {U"率", U"shuai4", {}},
    // 钉 alone is the verb "to nail" (钉在墙上); the nail is 钉子.
    {U"钉釘", U"ding4", {}},
    // 将 alone is "will" or "with" (将要, 将其); a general where it ends a phrase (蜀将).
    {U"将將", U"jiang1", {}, U"jiang4"},
    // Characters with a colloquial reading as a word of their own and a literary one in compounds
    // (剥削 bo1 xue1, 薄弱 bo2, 逮捕 dai4, 咀嚼 jue2): alone, the colloquial one.
    {U"削", U"xiao1", {}},
    {U"剥剝", U"bao1", {}},
    {U"薄", U"bao2", {}},
    {U"逮", U"dai3", {}},
    {U"嚼", U"jiao2", {}},
    // 应 alone is "should"; "to answer" before an invitation (应邀 is a word, 应其邀请 is not).
    {U"应應", U"ying1", {{U"", U"邀聘召约約", U"ying4"}, {}}, U"ying4"},
};

// Sentence-final particles: the neutral tone at the end of a phrase (好吧, 走啦, 算了罢), the full
// tone inside one, where the character is a word of its own (书吧 "bar", 啦啦队, 罢工的罢, 哇的一声).
struct Particle {
  std::u32string_view forms;
  std::u32string_view inside;
  std::u32string_view at_end;
};

constexpr Particle kParticles[] = {
    {U"吧", U"ba1", U"ba5"},   {U"啦", U"la1", U"la5"},     {U"哇", U"wa1", U"wa5"},
    {U"罢罷", U"ba4", U"ba5"}, {U"啰囉", U"luo1", U"luo5"}, {U"哟喲", U"yo1", U"yo5"},
};

// What may follow a sentence-final particle within the phrase: another particle.
constexpr std::u32string_view kFinalParticles = U"了呢吧啊呀啦嘛哦哟喲罢罷";

// The neighbouring characters, or 0 at either end of the text.
char32_t last_of(std::u32string_view text) { return text.empty() ? 0 : text.back(); }
char32_t first_of(std::u32string_view text) { return text.empty() ? 0 : text.front(); }

// Whether a rule speaks for ch, asked for every character standing alone: one look in a table.
bool has_rule(char32_t ch) {
  static const std::vector<bool> ruled = [] {
    std::vector<bool> r(0x10000, false);
    for (const char32_t c : std::u32string_view(U"了得地")) r[c] = true;
    for (const Rule& rule : kRules) {
      for (const char32_t c : rule.forms) r[c] = true;
    }
    for (const Particle& p : kParticles) {
      for (const char32_t c : p.forms) r[c] = true;
    }
    return r;
  }();
  return ch < ruled.size() && ruled[ch];
}

}  // namespace

std::u32string_view polyphone_reading(std::u32string_view text_before, std::u32string_view piece_before,
                                      char32_t ch, std::u32string_view piece_after,
                                      std::u32string_view text_after) {
  if (!has_rule(ch)) return {};
  const char32_t before = last_of(text_before), after = first_of(text_after);
  switch (ch) {
    case U'了':
      // After 不 or 得 at the end of a phrase, 了 is the complement "able to finish" (走不了,
      // 受得了); anywhere else alone, the particle.
      if ((before == U'不' || before == U'得') && (!is_ideograph(after) || after == U'了')) return U"liao3";
      return U"le5";
    case U'得':
      // At the start of a phrase 得 is the verb "to obtain" (得奖); after a verb, the particle.
      return is_ideograph(before) ? U"de5" : U"de2";
    case U'地':
      // After an adverbial and before what it modifies (慢慢地走, 认真地做, 突然地, 有意识地,
      // 同样地), the particle; elsewhere "ground, place".
      if (!is_ideograph(first_of(piece_after)) || !is_ideograph(before)) return U"di4";
      return piece_before.size() >= 2 || among(before, U"然样樣般性力意") ? U"de5" : U"di4";
    default:
      break;
  }
  for (const Particle& p : kParticles) {
    if (among(ch, p.forms))
      return is_ideograph(after) && !among(after, kFinalParticles) ? p.inside : p.at_end;
  }
  for (const Rule& rule : kRules) {
    if (!among(ch, rule.forms)) continue;
    if (!rule.at_end.empty() && !is_ideograph(after)) return rule.at_end;
    for (const Exception& e : rule.exceptions) {
      if (e.reading.empty()) continue;
      const bool before_matches = e.before.empty() || (before != 0 && among(before, e.before));
      const bool after_matches = e.after.empty() || (after != 0 && among(after, e.after));
      if (before_matches && after_matches) return e.reading;
    }
    return rule.reading;  // may be empty: the table's reading
  }
  return {};
}

}  // namespace velquor
