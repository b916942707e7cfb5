// SPDX-License-Identifier: MIT
#include "pinyin_syllables.h"

#include <algorithm>
#include <array>
#include <vector>

#include "packed_reading.h"

namespace velquor {

namespace {

// Every syllable of Mandarin, by initial, in the tables' spelling (ü as v), with the rare ones
// that dictionaries list (dia, den, din, kei, shei, zhei, cei, sei, nou, lo, yo, wong, fiao,
// biang) and the interjections.
constexpr std::string_view kSyllables =
    "a o e ai ei ao ou an en ang eng er eh m n ng hm hng "
    "yi ya yo ye yao you yan yin yang ying yong yu yue yuan yun "
    "wu wa wo wai wei wan wen wang weng wong "
    "ba bo bai bei bao ban ben bang beng bi bie biao bian bin bing biang bu "
    "pa po pai pei pao pou pan pen pang peng pi pie piao pian pin ping pu "
    "ma mo me mai mei mao mou man men mang meng mi mie miao miu mian min ming mu "
    "fa fo fei fou fan fen fang feng fiao fu "
    "da de dai dei dao dou dan den dang deng dong di dia die diao diu dian din ding du duo dui duan dun "
    "ta te tai tei tao tou tan tang teng tong ti tie tiao tian ting tu tuo tui tuan tun "
    "na ne nai nei nao nou nan nen nang neng nong ni nie niao niu nian nin niang ning nu nuo nuan "
    "nun nv nve "
    "la lo le lai lei lao lou lan lang leng long li lia lie liao liu lian lin liang ling lu luo luan "
    "lun lv lve "
    "ga ge gai gei gao gou gan gen gang geng gong gu gua guo guai gui guan gun guang "
    "ka ke kai kei kao kou kan ken kang keng kong ku kua kuo kuai kui kuan kun kuang "
    "ha he hai hei hao hou han hen hang heng hong hu hua huo huai hui huan hun huang "
    "ji jia jie jiao jiu jian jin jiang jing jiong ju jue juan jun "
    "qi qia qie qiao qiu qian qin qiang qing qiong qu que quan qun "
    "xi xia xie xiao xiu xian xin xiang xing xiong xu xue xuan xun "
    "zha zhe zhi zhai zhei zhao zhou zhan zhen zhang zheng zhong zhu zhua zhuo zhuai zhui zhuan "
    "zhun zhuang "
    "cha che chi chai chao chou chan chen chang cheng chong chu chua chuo chuai chui chuan chun "
    "chuang "
    "sha she shi shai shei shao shou shan shen shang sheng shu shua shuo shuai shui shuan shun "
    "shuang "
    "re ri rao rou ran ren rang reng rong ru rua ruo rui ruan run "
    "za ze zi zai zei zao zou zan zen zang zeng zong zu zuo zui zuan zun "
    "ca ce ci cai cei cao cou can cen cang ceng cong cu cuo cui cuan cun "
    "sa se si sai sei sao sou san sen sang seng song su suo sui suan sun";

// Each syllable of the list in turn: at compile time, for the packed list below.
template <typename Each>
constexpr void for_each_syllable(Each each) {
  for (std::size_t start = 0; start < kSyllables.size();) {
    const std::size_t end = std::min(kSyllables.find(' ', start), kSyllables.size());
    if (end > start) each(kSyllables.substr(start, end - start));
    start = end + 1;
  }
}

constexpr std::size_t kSyllableCount = [] {
  std::size_t count = 0;
  for_each_syllable([&](std::string_view) { ++count; });
  return count;
}();

// Every syllable packed into a number (packed_reading), in increasing order: a check of letters
// is then a binary search among numbers, where the search among the texts compared strings.
constexpr std::array<std::uint64_t, kSyllableCount> kPackedSyllables = [] {
  std::array<std::uint64_t, kSyllableCount> packed{};
  std::size_t k = 0;
  for_each_syllable([&](std::string_view syllable) { packed[k++] = packed_reading(syllable); });
  std::sort(packed.begin(), packed.end());
  return packed;
}();
static_assert(kPackedSyllables.front() != 0, "a syllable too long to pack");
static_assert(std::adjacent_find(kPackedSyllables.begin(), kPackedSyllables.end()) == kPackedSyllables.end(),
              "a syllable listed twice");

const std::vector<std::string_view>& sorted_syllables() {
  static const std::vector<std::string_view> sorted = [] {
    std::vector<std::string_view> list;
    for_each_syllable([&](std::string_view syllable) { list.push_back(syllable); });
    std::sort(list.begin(), list.end());
    return list;
  }();
  return sorted;
}

// A letter as it is written in pinyin, and the tone a mark on it gives (0: no mark).
struct Letter {
  char letter = 0;  // a to z, or 'v' for ü, or 'E' for ê
  char tone = 0;    // '1' to '4', or 0
};

// The precomposed letters of pinyin, small and capital.
struct Marked {
  char32_t code;
  Letter letter;
};
constexpr Marked kMarked[] = {
    {0x0101, {'a', '1'}}, {0x00E1, {'a', '2'}}, {0x01CE, {'a', '3'}}, {0x00E0, {'a', '4'}},
    {0x0100, {'a', '1'}}, {0x00C1, {'a', '2'}}, {0x01CD, {'a', '3'}}, {0x00C0, {'a', '4'}},
    {0x0113, {'e', '1'}}, {0x00E9, {'e', '2'}}, {0x011B, {'e', '3'}}, {0x00E8, {'e', '4'}},
    {0x0112, {'e', '1'}}, {0x00C9, {'e', '2'}}, {0x011A, {'e', '3'}}, {0x00C8, {'e', '4'}},
    {0x012B, {'i', '1'}}, {0x00ED, {'i', '2'}}, {0x01D0, {'i', '3'}}, {0x00EC, {'i', '4'}},
    {0x012A, {'i', '1'}}, {0x00CD, {'i', '2'}}, {0x01CF, {'i', '3'}}, {0x00CC, {'i', '4'}},
    {0x014D, {'o', '1'}}, {0x00F3, {'o', '2'}}, {0x01D2, {'o', '3'}}, {0x00F2, {'o', '4'}},
    {0x014C, {'o', '1'}}, {0x00D3, {'o', '2'}}, {0x01D1, {'o', '3'}}, {0x00D2, {'o', '4'}},
    {0x016B, {'u', '1'}}, {0x00FA, {'u', '2'}}, {0x01D4, {'u', '3'}}, {0x00F9, {'u', '4'}},
    {0x016A, {'u', '1'}}, {0x00DA, {'u', '2'}}, {0x01D3, {'u', '3'}}, {0x00D9, {'u', '4'}},
    {0x01D6, {'v', '1'}}, {0x01D8, {'v', '2'}}, {0x01DA, {'v', '3'}}, {0x01DC, {'v', '4'}},
    {0x01D5, {'v', '1'}}, {0x01D7, {'v', '2'}}, {0x01D9, {'v', '3'}}, {0x01DB, {'v', '4'}},
    {0x00FC, {'v', 0}},   {0x00DC, {'v', 0}},   {0x00EA, {'E', 0}},   {0x00CA, {'E', 0}},
    {0x1EBF, {'E', '2'}}, {0x1EC1, {'E', '4'}}, {0x1EBE, {'E', '2'}}, {0x1EC0, {'E', '4'}},
    {0x1E3F, {'m', '2'}}, {0x1E3E, {'m', '2'}}, {0x0144, {'n', '2'}}, {0x0148, {'n', '3'}},
    {0x01F9, {'n', '4'}}, {0x0143, {'n', '2'}}, {0x0147, {'n', '3'}}, {0x01F8, {'n', '4'}},
};

// The tone a combining mark gives, or 0 for one that is no tone mark.
char tone_of_combining(char32_t mark) {
  switch (mark) {
    case 0x0304:
      return '1';
    case 0x0301:
      return '2';
    case 0x030C:
      return '3';
    case 0x0300:
      return '4';
    default:
      return 0;
  }
}

std::optional<Letter> letter_of(char32_t c) {
  if (c >= U'a' && c <= U'z') return Letter{static_cast<char>(c), 0};
  if (c >= U'A' && c <= U'Z') return Letter{static_cast<char>(c - U'A' + U'a'), 0};
  for (const Marked& m : kMarked) {
    if (m.code == c) return m.letter;
  }
  return std::nullopt;
}

}  // namespace

std::span<const std::string_view> pinyin_syllables() { return sorted_syllables(); }

bool is_pinyin_syllable(std::string_view letters) {
  const std::uint64_t key = packed_reading(letters);
  return key != 0 && std::binary_search(kPackedSyllables.begin(), kPackedSyllables.end(), key);
}

std::optional<std::string> table_syllable(std::u32string_view written) {
  std::string letters;
  char tone = 0;
  auto set_tone = [&](char t) {
    if (tone != 0) return false;
    tone = t;
    return true;
  };
  for (std::size_t i = 0; i < written.size(); ++i) {
    const char32_t c = written[i];
    if (c >= U'1' && c <= U'5') {
      if (i + 1 != written.size() || !set_tone(static_cast<char>(c))) return std::nullopt;
      continue;
    }
    if (c == U':') {  // u: for ü
      if (letters.empty() || letters.back() != 'u') return std::nullopt;
      letters.back() = 'v';
      continue;
    }
    if (c == 0x0308) {  // a combining diaeresis: ü
      if (letters.empty() || letters.back() != 'u') return std::nullopt;
      letters.back() = 'v';
      continue;
    }
    if (c == 0x0302) {  // a combining circumflex: ê
      if (letters.empty() || letters.back() != 'e') return std::nullopt;
      letters.back() = 'E';
      continue;
    }
    if (const char t = tone_of_combining(c); t != 0) {
      if (letters.empty() || !set_tone(t)) return std::nullopt;
      continue;
    }
    const std::optional<Letter> l = letter_of(c);
    if (!l) return std::nullopt;
    if (l->tone != 0 && !set_tone(l->tone)) return std::nullopt;
    letters.push_back(l->letter);
  }
  // ê is spelt eh, alone; ü after j, q, x and y is spelt u.
  if (letters == "E") letters = "eh";
  if (letters.find('E') != std::string::npos) return std::nullopt;
  if (letters.size() >= 2 && letters[1] == 'v' &&
      std::string_view("jqxy").find(letters[0]) != std::string_view::npos)
    letters[1] = 'u';
  if (letters == "lue" || letters == "nue") letters[1] = 'v';
  if (!is_pinyin_syllable(letters)) return std::nullopt;
  letters.push_back(tone == 0 ? '5' : tone);
  return letters;
}

}  // namespace velquor
