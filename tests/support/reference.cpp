// SPDX-License-Identifier: MIT
#include "reference.h"

#include <utf8proc.h>

#include <vector>

#include "dict/chartests.h"
#include "dict/number.h"

namespace velquor::reference {

namespace {

// First position of ch in the table, scanning from its start; only characters that can head an
// entry are looked up.
std::size_t find_head(std::u32string_view table, char32_t ch) {
  if (ischn(ch)) return std::u32string_view::npos;
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table[i] == ch) return i;
  }
  return std::u32string_view::npos;
}

std::u32string run_at(std::u32string_view table, std::size_t pos) {
  std::u32string run;
  for (std::size_t i = pos + 1; i < table.size() && ischn(table[i]); ++i) run.push_back(table[i]);
  return run;
}

std::u32string drop_leading(std::u32string result, std::u32string_view sep) {
  if (result.compare(0, sep.size(), sep) == 0) result.erase(0, sep.size());
  return result;
}

bool is_digit(char32_t ch) { return ch >= U'0' && ch <= U'9'; }

// The text cut into user-perceived characters: utf8proc is asked about every pair of neighbours,
// in order, as UAX #29 describes; values beyond Unicode stand alone.
std::vector<std::u32string> clusters(std::u32string_view text) {
  std::vector<std::u32string> out;
  utf8proc_int32_t state = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    bool starts = i == 0 || text[i - 1] > 0x10FFFF || text[i] > 0x10FFFF;
    if (!starts) {
      starts = utf8proc_grapheme_break_stateful(static_cast<utf8proc_int32_t>(text[i - 1]),
                                                static_cast<utf8proc_int32_t>(text[i]), &state);
    }
    if (starts) {
      out.emplace_back();
      state = 0;
    }
    out.back().push_back(text[i]);
  }
  return out;
}

}  // namespace

std::u32string pyfingft(std::u32string_view pytab, std::u32string_view py) {
  std::u32string result;
  if (py.empty()) return result;
  for (std::size_t p = 0; p + py.size() <= pytab.size(); ++p) {
    bool match = true;
    for (std::size_t k = 0; k < py.size() && match; ++k) match = pytab[p + k] == py[k];
    if (!match) continue;
    const std::size_t after = p + py.size();
    const bool ends_syllable = after >= pytab.size() || !isch(pytab[after]);
    const bool starts_syllable = p >= 1 && !ischn(pytab[p - 1]);
    if (ends_syllable && starts_syllable) result.push_back(pytab[p - 1]);
  }
  return result;
}

std::u32string ftfindpy(std::u32string_view pytab, std::u32string_view ft, const ConvertSettings& s) {
  const std::u32string sep = s.separate ? s.separator : U"";
  std::u32string result;
  // Where the text of the last syllable that wrote anything ends in result; a copied character
  // moves the end of result past it.
  std::size_t syllable_end = std::u32string::npos;
  for (const std::u32string& cluster : clusters(ft)) {
    const std::size_t pos = find_head(pytab, cluster[0]);
    result += sep;
    if (pos == std::u32string_view::npos) {
      result += cluster;
      continue;
    }
    const std::u32string run = run_at(pytab, pos);
    const bool follows_syllable = syllable_end == result.size();
    // Written pinyin's apostrophe: run together, a syllable starting with a, o or e that comes
    // right after another syllable.
    const bool vowel_first = !run.empty() && (run[0] == U'a' || run[0] == U'o' || run[0] == U'e');
    if (sep.empty() && follows_syllable && vowel_first) result += U'\'';
    const std::size_t before = result.size();
    result += run;
    if (!s.tones && !run.empty() && is_digit(result.back())) result.pop_back();
    result += cluster.substr(1);
    if (result.size() > before) syllable_end = result.size();
  }
  return ft.empty() ? result : drop_leading(result, sep);
}

std::u32string ftbh(std::u32string_view bhtab, std::u32string_view ft, const CountSettings& s) {
  const std::u32string& sep = s.separator;
  std::u32string result;
  double total = 0;
  bool found_any = false;
  std::u32string tail;  // total mode: what follows the last found character
  for (const std::u32string& cluster : clusters(ft)) {
    const std::size_t pos = find_head(bhtab, cluster[0]);
    if (pos == std::u32string_view::npos) {
      (s.total ? tail : result) += sep;
      (s.total ? tail : result) += cluster;
    } else if (s.total) {
      total += value(run_at(bhtab, pos));
      found_any = true;
      tail = cluster.substr(1);
    } else {
      result += sep + run_at(bhtab, pos) + cluster.substr(1);
    }
  }
  if (s.total) return found_any ? number_text(total) + tail : drop_leading(tail, sep);
  return ft.empty() ? result : drop_leading(result, sep);
}

}  // namespace velquor::reference
