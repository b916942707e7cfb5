// SPDX-License-Identifier: MIT
#include "define.h"

#include <vector>

#include "dict/utf8_text.h"
#include "json.h"
#include "lookup/definitions.h"
#include "lookup/tone_marks.h"

namespace velquor::cli {

namespace {

std::string utf8(std::u32string_view text) { return text_to_utf8(text); }

// "个 (個) gè": the simplified form, the traditional one when it differs, the reading marked.
std::string reference_text(const WordReference& r) {
  // Only the syllables of this Definition are filled, so that marked_reading can mark the
  // reference's reading the same way it marks an entry's.
  Definition d;
  std::string out = utf8(r.simplified);
  if (r.traditional != r.simplified) out += " (" + utf8(r.traditional) + ")";
  std::u32string syllable;
  // The blank added at the end closes the last syllable inside the loop. Runs of blanks push
  // nothing, because an empty syllable is skipped. For example, "ge4  men5" gives two syllables.
  for (char32_t c : r.reading + U' ') {
    if (c != U' ') {
      syllable.push_back(c);
    } else if (!syllable.empty()) {
      d.syllables.push_back(syllable);
      syllable.clear();
    }
  }
  // An empty or all-blank reading adds nothing, not even the separating space.
  if (!d.syllables.empty()) out += " " + utf8(marked_reading(d));
  return out;
}

std::string references_text(const std::vector<WordReference>& refs) {
  std::string out;
  // The ", " goes before every reference after the first non-empty text.
  for (const WordReference& r : refs) out += (out.empty() ? "" : ", ") + reference_text(r);
  return out;
}

// The headword as asked (simplified or traditional), then the other form when it differs.
std::string heads_text(const Definition& d, std::u32string_view query) {
  // A query equal to both forms, or to neither (the list modes pass U""), puts the simplified form
  // first.
  const bool asked_traditional = query == d.traditional && query != d.simplified;
  const std::u32string& first = asked_traditional ? d.traditional : d.simplified;
  const std::u32string& other = asked_traditional ? d.simplified : d.traditional;
  return utf8(first) + (other != first ? " (" + utf8(other) + ")" : "");
}

// The first sense that holds the English query, else the first sense.
std::u32string chosen_sense(const Definition& d, std::u32string_view english) {
  if (!english.empty()) {
    for (const std::u32string& sense : d.senses) {
      // Only A–Z are folded, so the match ignores case for Latin letters alone. For example,
      // "Bank" finds "river bank".
      std::u32string lower_sense = sense, lower_query(english);
      for (char32_t& c : lower_sense) c = (c >= U'A' && c <= U'Z') ? c - U'A' + U'a' : c;
      for (char32_t& c : lower_query) c = (c >= U'A' && c <= U'Z') ? c - U'A' + U'a' : c;
      if (lower_sense.find(lower_query) != std::u32string::npos) return sense;
    }
  }
  // When no sense holds the query, the first sense is shown. With no senses at all, the result is
  // an empty string.
  return d.senses.empty() ? std::u32string() : d.senses.front();
}

std::string json_references(const std::vector<WordReference>& refs) {
  std::string out = "[";
  for (const WordReference& r : refs) {
    // More than the opening '[' means an element is already written and needs a comma.
    if (out.size() > 1) out += ",";
    out += "{\"simplified\":" + json_string(r.simplified) + ",\"traditional\":" + json_string(r.traditional) +
           ",\"pinyin\":" + json_string(r.reading) + "}";
  }
  return out + "]";
}

std::string json_entry(const Definition& d) {
  std::u32string pinyin;
  // "pinyin" holds the syllables as stored, joined by single blanks. "reading" gets the marked
  // form.
  for (const std::u32string& s : d.syllables) pinyin += (pinyin.empty() ? U"" : U" ") + s;
  std::string senses = "[";
  for (const std::u32string& s : d.senses) senses += (senses.size() > 1 ? "," : "") + json_string(s);
  senses += "]";
  return "{\"simplified\":" + json_string(d.simplified) + ",\"traditional\":" + json_string(d.traditional) +
         ",\"pinyin\":" + json_string(pinyin) + ",\"reading\":" + json_string(marked_reading(d)) +
         ",\"senses\":" + senses + ",\"classifiers\":" + json_references(d.classifiers) +
         ",\"variants\":" + json_references(d.variants) + ",\"usage\":" + std::to_string(d.usage) + "}";
}

}  // namespace

std::string DefineAnswerer::operator()(std::u32string_view query) {
  // Blanks around a query are no part of it, as for search.
  while (!query.empty() && (query.front() == U' ' || query.front() == U'\t')) query.remove_prefix(1);
  while (!query.empty() && (query.back() == U' ' || query.back() == U'\t')) query.remove_suffix(1);
  std::vector<Definition> entries;
  switch (o_.define) {
    case DefineMode::Word:
      entries = define_word(t_, query);
      break;
    case DefineMode::Containing:
      entries = words_containing(t_, query, o_.limit);
      break;
    case DefineMode::English:
      entries = english_matches(t_, query, o_.limit);
      break;
    case DefineMode::Pinyin:
      entries = pinyin_matches(t_, query, o_.limit);
      break;
  }
  std::optional<CharacterBuild> build;
  // The radical and stroke counts are looked up only for a single character in word mode.
  // Otherwise build stays empty.
  if (o_.define == DefineMode::Word && query.size() == 1) build = character_build(t_, query[0]);
  // The flag is never cleared, so after several queries it tells whether any of them found
  // nothing.
  if (entries.empty()) found_nothing_ = true;

  if (o_.json) {
    std::string out = "{\"query\":" + json_string(query) + ",\"entries\":[";
    for (std::size_t i = 0; i < entries.size(); ++i) out += (i ? "," : "") + json_entry(entries[i]);
    out += "]";
    // The "character" key is written in word mode only, as null when there is no build.
    if (o_.define == DefineMode::Word) {
      out += ",\"character\":";
      out += build ? "{\"radical\":" + json_string(std::u32string(1, build->radical)) +
                         ",\"residual_strokes\":" + std::to_string(build->residual_strokes) +
                         ",\"strokes\":" + std::to_string(build->total_strokes) + "}"
                   : "null";
    }
    return out + "}\n";
  }
  std::string out;
  if (o_.define != DefineMode::Word) {
    // In English mode the query picks which sense is shown on each line. Other list modes show the
    // first sense.
    const std::u32string english = o_.define == DefineMode::English ? std::u32string(query) : U"";
    for (const Definition& d : entries) {
      out +=
          heads_text(d, U"") + " " + utf8(marked_reading(d)) + "  " + utf8(chosen_sense(d, english)) + "\n";
    }
    return out;
  }
  // In text form, a word with no entries gives an empty answer even when its character build is
  // known.
  if (entries.empty()) return out;
  if (build) {
    out += utf8(query) + ": radical " + utf8(std::u32string(1, build->radical)) + " + " +
           std::to_string(build->residual_strokes) + " strokes";
    // A total of zero strokes leaves out the "in all" part.
    if (build->total_strokes) out += ", " + std::to_string(build->total_strokes) + " strokes in all";
    out += "\n";
  }
  for (const Definition& d : entries) {
    out += heads_text(d, query) + " " + utf8(marked_reading(d)) + "\n";
    for (std::size_t i = 0; i < d.senses.size(); ++i) {
      // Senses are numbered from 1, each on its own indented line.
      out += "  " + std::to_string(i + 1) + ". " + utf8(d.senses[i]) + "\n";
    }
    if (!d.classifiers.empty()) out += "  classifiers: " + references_text(d.classifiers) + "\n";
    if (!d.variants.empty()) out += "  variant of: " + references_text(d.variants) + "\n";
  }
  return out;
}

}  // namespace velquor::cli
