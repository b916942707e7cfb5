// SPDX-License-Identifier: MIT
// A learned model that reads a polyphone from its context where the words table cannot decide: a
// character standing alone, or a word the labelled sentences showed read otherwise. Two kinds, told
// apart by the file's format version: a decision list (the first rule that holds decides) and
// log-linear weights (every weight that holds adds to its reading's score; the dictionary's answer
// starts with a bonus; the highest score wins). The model is a text file, one rule or weight a
// line, written by tools/mkpolyphones.py; its formats are described at the top of that script. The
// build compiles it into polyphone-model.dat (polyphone_model_layout.h), whose rules are read in
// place.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dict/bmp_set.h"
#include "polyphone_model_layout.h"

namespace velquor {

// Where a character stands: the text's keys (one code point per user-perceived character), its
// position, the piece of the split that holds it and the pieces on either side of that piece.
struct PolyphoneContext {
  std::u32string_view keys;
  std::size_t at = 0;
  std::u32string_view piece;   // the word holding the character, or the character alone
  std::u32string_view before;  // the piece just before, empty at the start
  std::u32string_view after;   // the piece just after, empty at the end
  std::u32string_view answer;  // the reading the dictionary gives, letters and tone digit
};

class PolyphoneModel {
 public:
  // What a rule looks at. Characters at offsets -2..+2 stand for "#" when they are no ideograph
  // or lie outside the text.
  enum class Feature : std::uint8_t {
    Any,         // always true
    Answer,      // the dictionary's reading
    Left2,       // the character two before
    Left1,       // the character just before
    Right1,      // the character just after
    Right2,      // the character two after
    Around,      // the characters just before and just after, in that order
    Word,        // the word holding the character (rules for characters inside words)
    WordBefore,  // the piece just before, a word of two characters or more
    WordAfter,   // the piece just after, a word of two characters or more
  };

  PolyphoneModel() = default;  // no rules: every answer stands

  // The reading the model gives the character at ctx.at, or empty when the dictionary's answer
  // stands. Inside a word only Word rules apply; a character standing alone is judged by all the
  // others. A list: the first matching rule's reading. Weights: the reading of highest score, ties
  // going to the first in code point order.
  std::u32string_view decide(const PolyphoneContext& ctx) const;

  // The most readings one character's weights may name; a file naming more is refused.
  static constexpr std::size_t kMaxReadings = 8;
  static constexpr std::size_t kFeatureCount = static_cast<std::size_t>(Feature::WordAfter) + 1;

  std::size_t size() const { return rules_.size(); }

  // Whether ch may have rules: false for most characters, told by one look in a bitmap, where
  // decide would give the answer back.
  bool may_decide(char32_t ch) const { return ch >= BmpSet::kEnd || ruled_.contains(ch); }

 private:
  friend class PolyphoneModelParser;
  friend class CompiledModelReader;
  friend std::string compile_polyphone_model(const std::string& path, std::string_view text);
  // A rule as the compiled file lays it out (polyphone_model_layout.h): the text's rules are kept
  // so too, and the compiled file's are read where they lie.
  using Rule = ModelRule;
  static Feature feature_of(const Rule& rule) { return static_cast<Feature>(rule.feature); }
  static std::int32_t weight_of(const Rule& rule) { return static_cast<std::int32_t>(rule.weight.get()); }
  // The characters around the one decided, as rules name them ("#": no ideograph, or outside the
  // text), found once for all its rules.
  struct Around {
    char32_t left2, left1, right1, right2;
  };
  std::u32string_view pool(std::uint32_t at, std::uint32_t length) const {
    return std::u32string_view(pool_).substr(at, length);
  }
  // A character's weights: its rules for it standing alone, then those for it inside a word
  // (Word rules), so each judgement tries only the rules that can hold where it stands; and the
  // readings its weights name, by slot.
  struct Weights {
    char32_t ch;
    std::uint32_t alone, in_word, end;  // rules_[alone, in_word) and rules_[in_word, end)
    std::uint32_t reading_count;
    std::array<std::uint32_t, kMaxReadings> reading_at;
    std::array<std::uint8_t, kMaxReadings> reading_length;
  };
  bool matches(const Rule& rule, const PolyphoneContext& ctx, const Around& around) const;
  // A weight's feature and value in one number, so a judgement tells whether it holds from a
  // compact array, without reading the rule or its value in the pool: the feature in the top 4
  // bits; below, a neighbour's code point, both of around's, or for a longer value (the answer, a
  // word) a hash of it, which the value itself then confirms.
  static std::uint64_t key_of(Feature feature, std::u32string_view value);
  static bool key_is_hash(Feature feature) {
    return feature == Feature::Answer || feature == Feature::Word || feature == Feature::WordBefore ||
           feature == Feature::WordAfter;
  }
  // The weights of ch, or null when it has none.
  const Weights* weights_of(char32_t ch) const;
  std::u32string_view decide_by_weights(const Weights& weights, const PolyphoneContext& ctx) const;

  bool weighted_ = false;
  std::int32_t bonus_ = 0;  // the dictionary's answer's head start, in hundredths

  // The index of the first of ch's rules (size() for none): for a character of the BMP, by
  // counting the characters with rules in front of it in ruled_; else by a search.
  std::size_t first_rule(char32_t ch) const;
  // For a character of the BMP: how many characters with rules come before it in code point
  // order, counted in ruled_; kNotRuled when it has none.
  static constexpr std::uint32_t kNotRuled = 0xFFFFFFFF;
  std::uint32_t ruled_rank(char32_t ch) const;

  // Counts the characters with rules and finds where each one's rules start (ruled_,
  // ruled_before_, first_rules_), and for weights each one's readings (weights_): from rules_,
  // already grouped.
  void index_rules();

  // Grouped by character, each group in the list's order; for weights, a group's rules for the
  // character alone come first (weights_). They lie in rule_storage_, which the model shares.
  std::shared_ptr<const void> rule_storage_;
  std::span<const Rule> rules_;
  std::vector<Weights> weights_;          // for weights: one per character with rules, in code point order
  std::vector<std::uint64_t> rule_keys_;  // for weights: key_of each rule, in the order of rules_
  std::u32string pool_;
  // One bit per character of the BMP that has rules: most characters have none, and are told so
  // without a search. ruled_before_[k]: how many bits are set in ruled_ in front of its word k;
  // first_rules_: the first rule of each character of the BMP with rules, in code point order.
  BmpSet ruled_;
  std::vector<std::uint32_t> ruled_before_;
  std::vector<std::uint32_t> first_rules_;
};

// Reads the model at path. Throws DataFileError (dict/readin.h) naming the path and the reason
// when it cannot be read, its checksum or rule count does not match its header, or a line is no
// rule: a changed, cut or grown file never gives readings.
PolyphoneModel load_polyphone_model(const std::string& path);

// The same checks over bytes already in memory; path only names them in errors.
PolyphoneModel parse_polyphone_model(const std::string& path, std::string_view bytes);

// The compiled file for the model text at path: its rules and pool (polyphone_model_layout.h),
// sealed in their container. Throws DataFileError as parse_polyphone_model does.
std::string compile_polyphone_model(const std::string& path, std::string_view text);

// Reads a compiled model: its container checked, then every rule's fields against the pool and
// one another, as the text's parser checks them. Throws DataFileError naming the path and the
// fault, in one line.
PolyphoneModel load_compiled_polyphone_model(const std::string& path);

// The same checks over bytes already in memory (a copy is kept); path only names them in errors.
PolyphoneModel parse_compiled_polyphone_model(const std::string& path, std::string_view bytes);

}  // namespace velquor
