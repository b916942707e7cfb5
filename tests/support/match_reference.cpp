// SPDX-License-Identifier: MIT
#include "match_reference.h"

namespace velquor::reference {

// Turns the query into letters_, lower-case ASCII with 'v' for ü; a blank or apostrophe marks the
// letter before it as ending a syllable, and a tone digit does the same and records its tone. A
// digit of 0 or above 5, a digit with no letter before it, or a second digit on one letter
// ("ni33") makes the query unreadable, while "ni 3" is accepted.
PinyinMatch::PinyinMatch(std::u32string_view pytab, std::u32string_view query) {
  read_table(pytab);
  for (const char32_t c : query) {
    if (c == U' ' || c == U'\'') {
      if (!letters_.empty()) letters_.back().ends = true;
    } else if (c >= U'0' && c <= U'9') {
      if (c == U'0' || c > U'5' || letters_.empty() || letters_.back().ending_tone != 0) {
        well_formed_ = false;
        return;
      }
      letters_.back().ends = true;
      letters_.back().ending_tone = static_cast<int>(c - U'0');
    } else if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || c == U'ü' || c == U'ǐ') {
      Letter l{c == U'ü' ? 'v' : c == U'ǐ' ? 'i' : static_cast<char>(c >= U'a' ? c : c + 32)};
      if (c == U'ǐ') l.marked_tone = 3;
      // ü after j, q, x and y is written u, as the table writes it.
      if (l.letter == 'v' && !letters_.empty() && !letters_.back().ends &&
          std::string_view("jqxy").find(letters_.back().letter) != std::string_view::npos) {
        l.letter = 'u';
      }
      letters_.push_back(l);
    } else {
      well_formed_ = false;
      return;
    }
  }
  // A readable query holds 1 to 63 letters; because there is always at least one, every match
  // find() reports covers at least one character.
  if (letters_.empty() || letters_.size() > 63) well_formed_ = false;
}

std::vector<PinyinMatch::Reading> PinyinMatch::readings_of(char32_t ch) const {
  const auto found = readings_.find(ch);
  return found == readings_.end() ? std::vector<Reading>() : found->second;
}

// Each character outside '0'..'z' heads an entry whose reading is the run of '0'..'z' characters
// after it, a final 1-5 being the tone. Only runs of one to six letters, folded to lower case, are
// kept: "zhong1" gives {zhong, 1}, while an empty run or one with other signs inside adds nothing.
void PinyinMatch::read_table(std::u32string_view pytab) {
  for (std::size_t i = 0; i < pytab.size(); ++i) {
    if (pytab[i] >= U'0' && pytab[i] <= U'z') continue;
    std::size_t end = i + 1;
    while (end < pytab.size() && pytab[end] >= U'0' && pytab[end] <= U'z') ++end;
    std::u32string_view run = pytab.substr(i + 1, end - i - 1);
    int tone = 0;
    if (!run.empty() && run.back() >= U'1' && run.back() <= U'5') {
      tone = static_cast<int>(run.back() - U'0');
      run.remove_suffix(1);
    }
    std::string spelling;
    for (char32_t c : run) {
      if (c >= U'A' && c <= U'Z') c += 32;
      if (c < U'a' || c > U'z') break;
      spelling.push_back(static_cast<char>(c));
    }
    if (!spelling.empty() && spelling.size() == run.size() && spelling.size() <= 6) {
      readings_[pytab[i]].push_back({spelling, tone});
    }
  }
}

// Letters [from, to) of the query as one character read r.
bool PinyinMatch::part_reads(const Reading& r, std::size_t from, std::size_t to) const {
  // The part may carry at most one tone, either from a marked ǐ or from a digit after its last
  // letter; two tones make it read as no character.
  std::string part;
  int tone = 0;
  for (std::size_t i = from; i < to; ++i) {
    if (i + 1 < to && letters_[i].ends) return false;  // a blank or a digit inside the part
    part.push_back(letters_[i].letter);
    if (letters_[i].marked_tone != 0) {
      if (tone != 0) return false;
      tone = letters_[i].marked_tone;
    }
  }
  if (letters_[to - 1].ending_tone != 0) {
    if (tone != 0) return false;
    tone = letters_[to - 1].ending_tone;
  }
  // The table writes lüe as lve, so typed lue and nue are respelled to match it.
  if (part == "lue" || part == "nue") part[1] = 'v';
  // A tone demands the exact spelling and tone. Without one, the exact spelling matches any tone,
  // and a prefix is allowed only for a lone letter, zh, ch or sh, or for the query's last part:
  // "zh" matches zhong anywhere, "zho" only at the end.
  if (tone != 0) return r.spelling == part && r.tone == tone;
  if (r.spelling == part) return true;
  const bool first_letters = part.size() == 1 || part == "zh" || part == "ch" || part == "sh";
  const bool at_end = to == letters_.size();
  return (first_letters || at_end) && r.spelling.starts_with(part);
}

void PinyinMatch::ends_from(std::u32string_view text, std::size_t pos, std::size_t at,
                            std::vector<bool>& ends, std::vector<bool>& tried) const {
  // Each place in the text and the query is tried once, however many cuts lead there.
  const std::size_t place = pos * (letters_.size() + 1) + at;
  if (tried[place]) return;
  tried[place] = true;
  if (at == letters_.size()) {
    ends[pos] = true;
    return;
  }
  // The text ran out before the query did, so this path marks no end.
  if (pos == text.size()) return;
  const std::vector<Reading> readings = readings_of(text[pos]);
  // Parts are at most six letters, the longest spelling read_table keeps; once one reading accepts
  // a cut, the next place depends only on to, so the remaining readings are skipped.
  for (std::size_t to = at + 1; to <= letters_.size() && to - at <= 6; ++to) {
    for (const Reading& r : readings) {
      if (part_reads(r, at, to)) {
        ends_from(text, pos + 1, to, ends, tried);
        break;
      }
    }
  }
}

// Each start is tried afresh with new ends and tried arrays, so the first start with any match
// wins, and of its ends the largest is taken by scanning down; an unreadable query or an empty
// text gives no match.
std::optional<std::pair<std::size_t, std::size_t>> PinyinMatch::find(std::u32string_view text,
                                                                     std::size_t from) const {
  if (!well_formed_) return std::nullopt;
  for (std::size_t begin = from; begin < text.size(); ++begin) {
    std::vector<bool> ends(text.size() + 1, false);
    std::vector<bool> tried((text.size() + 1) * (letters_.size() + 1), false);
    ends_from(text, begin, 0, ends, tried);
    for (std::size_t end = text.size(); end > begin; --end) {
      if (ends[end]) return std::pair{begin, end};
    }
  }
  return std::nullopt;
}

bool PinyinMatch::matches(std::u32string_view text) const { return find(text, 0).has_value(); }

}  // namespace velquor::reference
