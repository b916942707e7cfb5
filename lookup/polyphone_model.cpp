// SPDX-License-Identifier: MIT
#include "polyphone_model.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "dict/chartests.h"
#include "dict/file_descriptor.h"
#include "dict/readin.h"

namespace velquor {

namespace {

// The header's first bytes; the space belongs to it, so the version token starts right after it.
constexpr std::string_view kMagic = "velquor-polyphones ";

// Pairs a feature's spelling in a rule line with the feature; the parser finds a line's feature by
// comparing its second field with each name in turn.
struct FeatureName {
  std::string_view name;
  PolyphoneModel::Feature feature;
};

// One name per feature the parser accepts; a name missing here makes the line fail as an unknown
// feature.
constexpr std::array<FeatureName, 10> kFeatureNames{{
    {"any", PolyphoneModel::Feature::Any},
    {"answer", PolyphoneModel::Feature::Answer},
    {"c-2", PolyphoneModel::Feature::Left2},
    {"c-1", PolyphoneModel::Feature::Left1},
    {"c+1", PolyphoneModel::Feature::Right1},
    {"c+2", PolyphoneModel::Feature::Right2},
    {"around", PolyphoneModel::Feature::Around},
    {"word", PolyphoneModel::Feature::Word},
    {"word-before", PolyphoneModel::Feature::WordBefore},
    {"word-after", PolyphoneModel::Feature::WordAfter},
}};

// FNV-1a, 64 bits: the checksum the generator writes into the header over everything after it.
std::uint64_t fnv1a64(std::string_view bytes) {
  // Starts from the 64-bit FNV offset basis and multiplies by the FNV prime after each byte; bytes
  // are taken as unsigned so high UTF-8 bytes do not sign-extend into the xor.
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (const char c : bytes) {
    h ^= static_cast<unsigned char>(c);
    h *= 0x100000001b3ull;
  }
  return h;
}

// Strict UTF-8 to code points; false on any malformed sequence.
bool decode(std::string_view bytes, std::u32string& out) {
  // Most fields are ASCII (feature names, readings, numbers): widened in one go.
  if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    // Each byte below 0x80 is its own code point, so resizing and copying widens the field with no
    // decode loop and reuses out's capacity.
    out.resize(bytes.size());
    std::copy(bytes.begin(), bytes.end(), out.begin());
    return true;
  }
  out.clear();
  for (std::size_t i = 0; i < bytes.size();) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    std::size_t n = 0;
    char32_t cp = 0, min = 0;
    if (b < 0x80) {
      cp = b;
    } else if (b >= 0xC2 && b < 0xE0) {
      n = 1, cp = b & 0x1Fu, min = 0x80;
    } else if (b >= 0xE0 && b < 0xF0) {
      n = 2, cp = b & 0x0Fu, min = 0x800;
    } else if (b >= 0xF0 && b < 0xF5) {
      n = 3, cp = b & 0x07u, min = 0x10000;
    } else {
      return false;
    }
    // Fewer than n bytes left after the lead means a cut-off sequence: with i at the last byte and
    // n = 1, size - i is 1, so it fails.
    if (bytes.size() - i <= n) return false;
    for (std::size_t k = 1; k <= n; ++k) {
      const auto c = static_cast<unsigned char>(bytes[i + k]);
      if ((c & 0xC0u) != 0x80u) return false;
      cp = cp << 6 | (c & 0x3Fu);
    }
    // Rejects overlong forms (E0 80 80 gives cp 0, below min 0x800), code points past U+10FFFF and
    // UTF-16 surrogates.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    out.push_back(cp);
    i += n + 1;
  }
  return true;
}

// A reading is one or more lower-case ASCII letters and a final tone digit 1 to 5, such as zhong4;
// a bare digit or an upper-case letter fails.
bool is_reading(std::u32string_view r) {
  if (r.size() < 2 || r.back() < U'1' || r.back() > U'5') return false;
  return std::all_of(r.begin(), r.end() - 1, [](char32_t c) { return c >= U'a' && c <= U'z'; });
}

bool is_weight(std::u32string_view n) {
  if (!n.empty() && n.front() == U'-') n.remove_prefix(1);
  // At most seven digits after an optional minus, so a weight stays within ±9,999,999 and
  // to_weight cannot overflow int32.
  return !n.empty() && n.size() < 8 &&
         std::all_of(n.begin(), n.end(), [](char32_t c) { return c >= U'0' && c <= U'9'; });
}

// Expects text is_weight accepted: front() is read without an empty check, and each remaining
// character is taken as a decimal digit.
std::int32_t to_weight(std::u32string_view n) {
  const bool negative = n.front() == U'-';
  std::int32_t value = 0;
  for (const char32_t c : n.substr(negative ? 1 : 0))
    value = value * 10 + static_cast<std::int32_t>(c - U'0');
  return negative ? -value : value;
}

bool is_count(std::u32string_view n) {
  // Fewer than ten digits, so a count is below 10^9; the list parser only checks the counts and
  // keeps neither.
  return !n.empty() && n.size() < 10 &&
         std::all_of(n.begin(), n.end(), [](char32_t c) { return c >= U'0' && c <= U'9'; });
}

// Whether value is one a rule of the feature can name: the lookups rely on its length.
bool value_fits(PolyphoneModel::Feature feature, std::u32string_view value) {
  using F = PolyphoneModel::Feature;
  // A context position is either an ideograph or "#", which neighbour gives for anything else, so
  // a neighbour value must be one of those to ever match.
  const auto neighbour_ok = [](char32_t c) { return c == U'#' || is_ideograph(c); };
  switch (feature) {
    case F::Any:
      return value.empty();
    case F::Answer:
      return is_reading(value);
    case F::Around:
      // Two neighbours, left then right, as matches compares value[0] with left1 and value[1] with
      // right1.
      return value.size() == 2 && neighbour_ok(value[0]) && neighbour_ok(value[1]);
    case F::Word:
    case F::WordBefore:
    case F::WordAfter:
      // Word values are two or more code points above the space, so they hold no tab, newline or
      // blank; matches compares them whole.
      return value.size() >= 2 &&
             std::all_of(value.begin(), value.end(), [](char32_t c) { return c > U' '; });
    default:
      // The four single-neighbour features: exactly one code point, which matches reads through
      // value.front().
      return value.size() == 1 && neighbour_ok(value[0]);
  }
}

// The neighbour at offset from at as a rule names it: "#" for no ideograph or outside the text.
char32_t neighbour(std::u32string_view keys, std::size_t at, std::ptrdiff_t offset) {
  // Offsets are added in signed arithmetic, so at = 0 with offset -1 gives -1 and so "#", instead
  // of wrapping to a huge index.
  const std::ptrdiff_t k = static_cast<std::ptrdiff_t>(at) + offset;
  if (k < 0 || k >= static_cast<std::ptrdiff_t>(keys.size())) return U'#';
  const char32_t ch = keys[static_cast<std::size_t>(k)];
  return is_ideograph(ch) ? ch : U'#';
}

}  // namespace

// Reads the text form of a model: checks the header and, unless told otherwise, its checksum,
// turns each rule line into a packed Rule whose value and reading live in one shared pool of code
// points, then indexes the rules. path_ is held by reference, so the path must outlive the parser.
class PolyphoneModelParser {
 public:
  // A text taken from a checked container, whose checksum has been checked over the same bytes,
  // need not have its own header checksum worked out again (its header must still be whole).
  enum class Checksum { check, already_checked };
  explicit PolyphoneModelParser(const std::string& path, Checksum checksum = Checksum::check)
      : path_(path), checksum_(checksum) {}

  // Throws DataFileError, naming the path, on the first problem found; nothing partial is
  // returned.
  PolyphoneModel parse(std::string_view bytes) {
    const std::size_t header_end = bytes.find('\n');
    if (header_end == std::string_view::npos || !bytes.starts_with(kMagic)) {
      fail("is not a polyphone model: it does not start with \"" + std::string(kMagic) + "\"");
    }
    // The header after the magic is read as whitespace-separated tokens: version, rule count, the
    // bonus in format 2, then the checksum.
    std::istringstream header(std::string(bytes.substr(kMagic.size(), header_end - kMagic.size())));
    std::size_t count = 0;
    std::string version, checksum;
    header >> version;
    // Format 1 is a list of rules with evidence counts, format 2 weights with a bonus for the
    // answer; weighted_ records which.
    if (version != "1" && version != "2")
      fail("has format " + version + ", which this program does not read");
    model_.weighted_ = version == "2";
    bool read = static_cast<bool>(header >> count);
    // The bonus must lie in 0 to 99,999, the same bound the compiled reader checks.
    if (model_.weighted_)
      read = read && header >> model_.bonus_ && model_.bonus_ >= 0 && model_.bonus_ < 100000;
    // The checksum token must be 16 characters and end the line: eof is only set when extraction
    // ran to the end, so a trailing blank fails too.
    if (!read || !(header >> checksum) || checksum.size() != 16 || !header.eof()) {
      fail("is damaged: its first line is not \"" + std::string(kMagic) +
           (model_.weighted_ ? "2 WEIGHTS BONUS CHECKSUM\"" : "1 RULES CHECKSUM\""));
    }
    // The checksum covers every byte after the header's newline, comment and blank lines included.
    const std::string_view body = bytes.substr(header_end + 1);
    if (checksum_ == Checksum::check) {
      char actual[17];
      // Sixteen lower-case hex digits with leading zeros plus the terminator fill actual's 17
      // bytes; the header must spell the sum the same way.
      std::snprintf(actual, sizeof actual, "%016llx", static_cast<unsigned long long>(fnv1a64(body)));
      if (checksum != actual) {
        fail("is damaged: its checksum is " + std::string(actual) + ", its header says " + checksum);
      }
    }
    // Every rule is a line of the body: room for them all at once.
    rules_.reserve(std::min(count, body.size() / 8));
    model_.pool_.reserve(body.size() / 2);
    std::size_t line_number = 1;
    for (std::size_t start = 0; start < body.size();) {
      const std::size_t end = body.find('\n', start);
      // Every line, the last one too, must end in a newline; a body cut mid-line fails here.
      if (end == std::string_view::npos) fail("is damaged: its last line has no end");
      ++line_number;
      const std::string_view line = body.substr(start, end - start);
      start = end + 1;
      // Empty lines and those starting with # are skipped and count toward neither the rules nor
      // the header's number.
      if (line.empty() || line.front() == '#') continue;
      add_rule(line, line_number);
    }
    if (rules_.size() != count) {
      fail("is damaged: it holds " + std::to_string(rules_.size()) + " rules, its header says " +
           std::to_string(count));
    }
    // Only weights need reordering: decide_by_weights reads a character's standalone weights and
    // its Word weights as two separate ranges.
    if (model_.weighted_) put_alone_rules_first();
    // The rules move into shared storage; the model's rules_ views it and rule_storage_ keeps it
    // alive, the same pair the compiled reader fills from its table.
    auto rules = std::make_shared<const std::vector<PolyphoneModel::Rule>>(std::move(rules_));
    model_.rules_ = *rules;
    model_.rule_storage_ = std::move(rules);
    // Must run after rules_ is final, since the index records rule positions.
    model_.index_rules();
    return std::move(model_);
  }

 private:
  [[noreturn]] void fail(const std::string& reason) { throw DataFileError(path_, reason); }

  // One rule: character, feature, value, reading, then in a list the two evidence counts, in
  // weights the weight; tab-separated.
  void add_rule(std::string_view line, std::size_t line_number) {
    const auto bad = [&](const std::string& why) {
      fail("is damaged: line " + std::to_string(line_number) + " is no rule (" + why + ")");
    };
    // Reusing fields_ keeps each field's capacity from line to line, so decoding allocates little.
    std::array<std::u32string, 6>& fields = fields_;
    // Weights have five fields, the fifth being the weight; the sixth binding below is then not
    // read.
    const std::size_t wanted = model_.weighted_ ? 5 : 6;
    const auto bad_shape = [&] { bad(std::to_string(wanted) + " fields separated by tabs expected"); };
    std::size_t k = 0;
    // The bound is <= so a line ending in a tab gets a last, empty field; after the last field
    // from is size + 1 and the loop stops, so "a\tb" leaves k at 2.
    for (std::size_t from = 0; from <= line.size(); ++k) {
      std::size_t tab = from;  // fields are short: a plain loop beats a call to memchr
      while (tab < line.size() && line[tab] != '\t') ++tab;
      // Checked before decoding, so fields[k] is never written past the expected count and a line
      // with one tab too many fails.
      if (k == wanted) bad_shape();
      if (!decode(line.substr(from, tab - from), fields[k])) bad("it is not UTF-8");
      from = tab + 1;
    }
    if (k != wanted) bad_shape();
    const auto& [ch, feature_name, value, reading, right, answered] = fields;
    if (ch.size() != 1 || !is_ideograph(ch[0])) bad("the character is not one ideograph");
    // Characters must not decrease through the file: index_rules, first_rule and weights_of rely
    // on one contiguous, sorted run per character.
    if (!rules_.empty() && rules_.back().ch.get() > ch[0]) bad("the characters are out of order");
    // A structured binding cannot be captured by clang 14, which builds the fuzz targets.
    const std::u32string& name = feature_name;
    // A linear search over the ten names; std::equal with both ranges compares the UTF-32 field
    // with the ASCII name, lengths included.
    const auto known = std::find_if(kFeatureNames.begin(), kFeatureNames.end(), [&](const FeatureName& f) {
      return std::equal(name.begin(), name.end(), f.name.begin(), f.name.end());
    });
    if (known == kFeatureNames.end()) bad("unknown feature");
    if (!value_fits(known->feature, value)) bad("the value does not fit the feature");
    if (!is_reading(reading)) bad("the reading is not letters and a tone digit");
    std::int32_t weight = 0;
    std::size_t slot = 0;
    if (model_.weighted_) {
      if (!is_weight(right)) bad("the weight is not a whole number");
      weight = to_weight(right);
      // Slots number a character's distinct readings in order of first use, its first reading
      // being slot 0; more than kMaxReadings fails below.
      slot = slot_of(ch[0], reading);
      if (slot >= PolyphoneModel::kMaxReadings) bad("its character has too many readings");
    } else if (!is_count(right) || !is_count(answered)) {
      bad("the evidence counts are not numbers");
    }
    // The lengths must fit the 16-bit and 8-bit fields a Rule keeps them in.
    if (value.size() > 0xFFFF) bad("the value is too long");
    if (reading.size() > 0xFF) bad("the reading is too long");
    const auto at = [&](const std::u32string& s) { return static_cast<std::uint32_t>(s.size()); };
    // Each value is appended to the pool even when an equal one is there; only readings are
    // shared.
    const auto value_at = at(model_.pool_);
    model_.pool_ += value;
    // A character's rules name few readings, each kept once in the pool.
    const std::size_t kept = model_.weighted_ ? slot : slot_of(ch[0], reading);
    // The index equals reading_at_'s size only when slot_of has just added the reading, so each
    // reading enters the pool once and the character's later rules point at that copy; in a list
    // the slot stored stays 0.
    if (kept == reading_at_.size()) {
      reading_at_.push_back(at(model_.pool_));
      model_.pool_ += reading;
    }
    PolyphoneModel::Rule& rule = rules_.emplace_back();
    rule.ch.set(ch[0]);
    rule.value_at.set(value_at);
    rule.reading_at.set(reading_at_[kept]);
    // A negative weight is stored as its two's-complement bit pattern and turned back by a cast to
    // int32 when read.
    rule.weight.set(static_cast<std::uint32_t>(weight));
    rule.value_length.set(static_cast<std::uint16_t>(value.size()));
    rule.reading_length = static_cast<std::uint8_t>(reading.size());
    rule.feature = static_cast<std::uint8_t>(known->feature);
    rule.slot = static_cast<std::uint8_t>(slot);
  }

  // Each character's weights, its rules for it alone put in front of its Word rules: the order of
  // weights does not matter, they are summed.
  void put_alone_rules_first() {
    // Walks the rules one character's run at a time; runs are contiguous because the characters
    // were checked to be in order.
    for (auto begin = rules_.begin(); begin != rules_.end();) {
      const auto end = std::find_if(
          begin, rules_.end(), [&](const PolyphoneModel::Rule& r) { return r.ch.get() != begin->ch.get(); });
      // stable_partition keeps file order within each group; the compiled reader refuses any
      // non-Word weight after a Word one.
      std::stable_partition(begin, end, [](const PolyphoneModel::Rule& r) {
        return PolyphoneModel::feature_of(r) != PolyphoneModel::Feature::Word;
      });
      begin = end;
    }
  }

  // Which of ch's readings this is, counted in order of first use; ch's rules come last so far.
  std::size_t slot_of(char32_t ch, std::u32string_view reading) {
    // When the character changes, its readings and their pool positions start over, so slots
    // restart at 0.
    if (ch != readings_of_) readings_.clear(), reading_at_.clear(), readings_of_ = ch;
    const auto found = std::find(readings_.begin(), readings_.end(), reading);
    if (found != readings_.end()) return static_cast<std::size_t>(found - readings_.begin());
    readings_.emplace_back(reading);
    return readings_.size() - 1;
  }

  const std::string& path_;
  const Checksum checksum_;
  PolyphoneModel model_;
  std::vector<PolyphoneModel::Rule> rules_;
  std::array<std::u32string, 6> fields_;   // the fields of the line being read, their room kept
  char32_t readings_of_ = 0;               // the character whose readings are counted
  std::vector<std::u32string> readings_;   // its distinct readings so far
  std::vector<std::uint32_t> reading_at_;  // where each of them is in the pool
};

bool PolyphoneModel::matches(const Rule& rule, const PolyphoneContext& ctx, const Around& around) const {
  const std::u32string_view value = pool(rule.value_at.get(), rule.value_length.get());
  // value_fits fixed the value's length per feature, so front() and value[1] stay in range for the
  // features that read them.
  const auto is = [&](char32_t ch) { return value.front() == ch; };
  switch (feature_of(rule)) {
    case Feature::Any:
      return true;
    case Feature::Answer:
      // Holds when ctx.answer equals the rule's value exactly.
      return value == ctx.answer;
    case Feature::Left2:
      return is(around.left2);
    case Feature::Left1:
      return is(around.left1);
    case Feature::Right1:
      return is(around.right1);
    case Feature::Right2:
      return is(around.right2);
    case Feature::Around:
      return is(around.left1) && value[1] == around.right1;
    case Feature::Word:
      return value == ctx.piece;
    case Feature::WordBefore:
      return value == ctx.before;
    case Feature::WordAfter:
      return value == ctx.after;
  }
  // Reached only for a feature number past the enumerators, which the parser and compiled reader
  // both refuse.
  return false;
}

// Builds the lookups both decide paths use: a rank for each BMP character with rules and its first
// rule, and for weights the per-character ranges, readings and rule keys.
void PolyphoneModel::index_rules() {
  // The characters with rules counted up to the last of the BMP's: ruled_rank only asks of those.
  std::size_t counted = 0;
  for (const Rule& rule : rules_) {
    const char32_t ch = rule.ch.get();
    // Characters past the BMP stay out of the bitset and are found by binary search instead.
    if (ch >= 0x10000) continue;
    ruled_.insert(ch);
    // Rules are sorted, so the last BMP rule sets counted: for ch = 20013, counted = 20013 / 64 +
    // 1 = 313 words.
    counted = ch / 64 + 1;
  }
  ruled_before_.resize(counted);
  std::uint32_t before = 0;
  // ruled_before_[k] holds how many ruled characters lie in the words before word k, a prefix sum
  // of popcounts that lets ruled_rank count in constant time.
  for (std::size_t k = 0; k < counted; ++k) {
    ruled_before_[k] = before;
    before += static_cast<std::uint32_t>(std::popcount(ruled_.word(k)));
  }
  const auto index = [](std::size_t n) { return static_cast<std::uint32_t>(n); };
  if (weighted_) rule_keys_.reserve(rules_.size());
  for (std::size_t begin = 0; begin < rules_.size();) {
    const char32_t ch = rules_[begin].ch.get();
    // One entry per distinct BMP character in code point order, so a character's rank indexes
    // first_rules_.
    if (ch < 0x10000) first_rules_.push_back(index(begin));
    // in_word starts at begin, so a character with only Word rules gets an empty standalone range.
    Weights w{ch, index(begin), index(begin), 0, 0, {}, {}};
    std::size_t end = begin;
    for (; end < rules_.size() && rules_[end].ch.get() == ch; ++end) {
      const Rule& r = rules_[end];
      // in_word ends one past the last non-Word rule; with standalone weights put first, [alone,
      // in_word) and [in_word, end) split the run.
      if (feature_of(r) != Feature::Word) w.in_word = index(end + 1);  // the Word rules come last
      w.reading_at[r.slot] = r.reading_at.get();
      w.reading_length[r.slot] = r.reading_length;
      // The reading count is the highest slot plus one; in a list every slot is 0 and the count is
      // 1.
      w.reading_count = std::max(w.reading_count, std::uint32_t{r.slot} + 1);
    }
    w.end = index(end);
    if (weighted_) weights_.push_back(w);
    if (weighted_) {
      for (std::size_t r = begin; r < end; ++r) {
        // rule_keys_ runs parallel to rules_, so decide_by_weights compares one number per rule
        // before touching the pool.
        rule_keys_.push_back(
            key_of(feature_of(rules_[r]), pool(rules_[r].value_at.get(), rules_[r].value_length.get())));
      }
    }
    begin = end;
  }
}

// The feature takes the top four bits; the low 60 hold either a hash of the value or its code
// points.
std::uint64_t PolyphoneModel::key_of(Feature feature, std::u32string_view value) {
  const std::uint64_t top = std::uint64_t{static_cast<std::uint8_t>(feature)} << 60;
  if (key_is_hash(feature)) {
    std::uint64_t hash = 0xcbf29ce484222325;  // FNV-1a over the code points
    for (const char32_t c : value) hash = (hash ^ c) * 0x100000001b3;
    // Cut to 60 bits, so different texts can share a key; decide_by_weights then compares the text
    // as well.
    return top | (hash & ((std::uint64_t{1} << 60) - 1));
  }
  std::uint64_t code = 0;  // at most two code points of 21 bits
  // Two 21-bit code points take 42 bits, below the feature's bits: {a, b} gives a << 21 | b, and
  // one code point gives itself.
  for (const char32_t c : value.substr(0, 2)) code = code << 21 | c;
  return top | code;
}

std::uint32_t PolyphoneModel::ruled_rank(char32_t ch) const {
  // The empty check covers a model whose rules are all past the BMP; otherwise contains(ch)
  // implies ch / 64 is within ruled_before_.
  if (!ruled_.contains(ch) || ruled_before_.empty()) return kNotRuled;
  // The rank counts the ruled characters below ch: those in earlier words plus those before it in
  // its own word.
  return ruled_before_[ch / 64] + ruled_.members_before_in_word(ch);
}

std::size_t PolyphoneModel::first_rule(char32_t ch) const {
  if (ch < 0x10000) {
    const std::uint32_t rank = ruled_rank(ch);
    // rules_.size() stands for no rule, as the search below returns too.
    return rank == kNotRuled ? rules_.size() : first_rules_[rank];
  }
  const auto rule = std::lower_bound(rules_.begin(), rules_.end(), ch,
                                     [](const Rule& r, char32_t c) { return r.ch.get() < c; });
  return rule != rules_.end() && rule->ch.get() == ch ? static_cast<std::size_t>(rule - rules_.begin())
                                                      : rules_.size();
}

const PolyphoneModel::Weights* PolyphoneModel::weights_of(char32_t ch) const {
  if (ch < 0x10000) {
    // The weights are in code point order, as the characters counted in ruled_.
    const std::uint32_t rank = ruled_rank(ch);
    return rank == kNotRuled ? nullptr : &weights_[rank];
  }
  // Characters past the BMP sort after every BMP one, so a binary search over the weights finds
  // them.
  const auto w = std::lower_bound(weights_.begin(), weights_.end(), ch,
                                  [](const Weights& x, char32_t c) { return x.ch < c; });
  return w != weights_.end() && w->ch == ch ? &*w : nullptr;
}

// An empty view means the model gives no reading for this position.
std::u32string_view PolyphoneModel::decide(const PolyphoneContext& ctx) const {
  const char32_t ch = ctx.keys[ctx.at];
  if (weighted_) {
    const Weights* weights = weights_of(ch);
    return weights != nullptr ? decide_by_weights(*weights, ctx) : std::u32string_view();
  }
  // List model: the first rule of the character, in file order, that applies gives the reading.
  std::size_t r = first_rule(ch);
  if (r == rules_.size()) return {};
  const Around around{neighbour(ctx.keys, ctx.at, -2), neighbour(ctx.keys, ctx.at, -1),
                      neighbour(ctx.keys, ctx.at, 1), neighbour(ctx.keys, ctx.at, 2)};
  // A piece longer than one character is a word: then only Word rules are tried, otherwise only
  // the others.
  const bool in_word = ctx.piece.size() > 1;
  for (; r < rules_.size() && rules_[r].ch.get() == ch; ++r) {
    const Rule& rule = rules_[r];
    if ((feature_of(rule) == Feature::Word) != in_word) continue;
    if (matches(rule, ctx, around)) return pool(rule.reading_at.get(), rule.reading_length);
  }
  return {};
}

std::u32string_view PolyphoneModel::decide_by_weights(const Weights& weights,
                                                      const PolyphoneContext& ctx) const {
  // The candidates are every reading the character's weights name (the parser has made sure they
  // are few), and the answer.
  std::array<std::int64_t, kMaxReadings> scores{};
  // The context's key for each feature, and the text a hashed key stands for: a weight holds where
  // its key is its feature's, and for a hash, where its value is that text too.
  std::array<std::uint64_t, kFeatureCount> wanted;
  std::array<std::u32string_view, kFeatureCount> texts;
  const auto want = [&](Feature f, std::u32string_view text) {
    wanted[static_cast<std::size_t>(f)] = key_of(f, text);
    texts[static_cast<std::size_t>(f)] = text;
  };
  wanted.fill(~std::uint64_t{0});  // a key no weight has: its feature never holds here
  // Outside a word the standalone range is scored; inside one the range switches to the Word
  // weights.
  std::uint32_t begin = weights.alone, end = weights.in_word;
  if (ctx.piece.size() > 1) {  // inside a word, only the word's own weights
    want(Feature::Word, ctx.piece);
    begin = weights.in_word, end = weights.end;
  } else {
    const char32_t left2 = neighbour(ctx.keys, ctx.at, -2), left1 = neighbour(ctx.keys, ctx.at, -1);
    const char32_t right1 = neighbour(ctx.keys, ctx.at, 1), right2 = neighbour(ctx.keys, ctx.at, 2);
    // Around is looked up as the pair (left1, right1), the order value_fits and matches use.
    const char32_t around[2] = {left1, right1};
    want(Feature::Any, {});
    want(Feature::Answer, ctx.answer);
    want(Feature::Left2, {&left2, 1});
    want(Feature::Left1, {&left1, 1});
    want(Feature::Right1, {&right1, 1});
    want(Feature::Right2, {&right2, 1});
    want(Feature::Around, {around, 2});
    want(Feature::WordBefore, ctx.before);
    want(Feature::WordAfter, ctx.after);
  }
  // Each weight whose key matches the context adds to its slot's score; several weights can add to
  // one reading.
  for (std::uint32_t r = begin; r < end; ++r) {
    const std::uint64_t key = rule_keys_[r];
    // The top four bits give the feature, so a key is compared only with the context's key for
    // that same feature.
    const auto f = static_cast<std::size_t>(key >> 60);
    if (key != wanted[f]) continue;
    const Rule& rule = rules_[r];
    if (key_is_hash(feature_of(rule)) && pool(rule.value_at.get(), rule.value_length.get()) != texts[f])
      continue;
    // Scores are 64-bit sums of the matching weights.
    scores[rule.slot] += weight_of(rule);
  }
  std::array<std::u32string_view, kMaxReadings> readings;
  for (std::size_t j = 0; j < weights.reading_count; ++j) {
    readings[j] = pool(weights.reading_at[j], weights.reading_length[j]);
  }
  const std::size_t count = weights.reading_count;
  // The answer starts with the bonus, whether the weights name it or not.
  std::u32string_view best = ctx.answer;
  std::int64_t best_score = bonus_;
  // k is the answer's slot, or count when no weight names it.
  std::size_t k = 0;
  while (k < count && readings[k] != ctx.answer) ++k;
  if (k < count) best_score += scores[k];
  for (std::size_t j = 0; j < count; ++j) {
    if (j == k) continue;
    // Another reading wins only with a strictly higher score, or an equal score and a spelling
    // that sorts first: with bonus 50 and answer xing2 scoring 10, hang2 needs 60, and at 60 it
    // wins since hang2 sorts before xing2.
    if (scores[j] > best_score || (scores[j] == best_score && readings[j] < best)) {
      best = readings[j];
      best_score = scores[j];
    }
  }
  // Empty while the answer keeps the lead; otherwise a view into the pool.
  return best == ctx.answer ? std::u32string_view() : best;
}

// Parses text with its header checksum checked.
PolyphoneModel parse_polyphone_model(const std::string& path, std::string_view bytes) {
  return PolyphoneModelParser(path).parse(bytes);
}

PolyphoneModel load_polyphone_model(const std::string& path) {
  struct stat st {};
  const FileDescriptor fd = open_data_file(path, st);
  // Anything but a regular file is refused before its size is used.
  if (!S_ISREG(st.st_mode)) throw DataFileError(path, "is not a regular file");
  std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
  std::size_t got = 0;
  // Short reads continue where they stopped, EINTR retries the read, and end of file before
  // st_size stops the loop.
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd.get(), bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw DataFileError(path, std::string("cannot be read: ") + std::strerror(errno));
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  // Shrinks to the bytes read if the file got shorter; bytes past st_size are not read.
  bytes.resize(got);
  return parse_polyphone_model(path, bytes);
}

// Parses the text first, so a compiled model holds only what the text parser accepts, then writes
// the header, the packed rules and the pool as little-endian 32-bit code points.
std::string compile_polyphone_model(const std::string& path, std::string_view text) {
  const PolyphoneModel model = parse_polyphone_model(path, text);
  ModelHeader header{};
  header.weighted.set(model.weighted_ ? 1 : 0);
  header.bonus.set(static_cast<std::uint32_t>(model.bonus_));
  header.rule_count.set(static_cast<std::uint32_t>(model.rules_.size()));
  header.pool_length.set(static_cast<std::uint32_t>(model.pool_.size()));
  std::string payload(reinterpret_cast<const char*>(&header), sizeof header);
  // Rules are copied byte for byte; the reader lays a span of ModelRule straight over these bytes.
  payload.append(reinterpret_cast<const char*>(model.rules_.data()), model.rules_.size_bytes());
  for (const char32_t c : model.pool_) {
    LittleU32 code_point;
    code_point.set(c);
    payload.append(reinterpret_cast<const char*>(&code_point), sizeof code_point);
  }
  // Sealed with kPolyphoneModelKind, the kind open_checked_table and check_table ask for.
  return seal_table(kPolyphoneModelKind, payload);
}

// Lays a compiled model over its checked payload, refusing any rule that the text's parser would
// have refused or that could make a lookup read outside the pool or the rules: the checksum proves
// the file is the one written, these checks that even a faulty writer's file is a model.
class CompiledModelReader {
 public:
  // path_ and table_ are held by reference, so both must outlive the reader.
  CompiledModelReader(const std::string& path, const CheckedTable& table) : path_(path), table_(table) {}

  PolyphoneModel read() {
    const std::span<const unsigned char> payload = table_.payload();
    if (payload.size() < sizeof(ModelHeader)) fail("is cut short: it has no model header");
    ModelHeader header;
    std::memcpy(&header, payload.data(), sizeof header);
    // Read as 64-bit so the section sizes below are worked out without overflow.
    const std::uint64_t rule_count = header.rule_count.get(), pool_length = header.pool_length.get();
    // The header, rule_count rules and pool_length code points must fill the payload exactly: for
    // 2 rules and 10 code points, sizeof header + 2 * sizeof(ModelRule) + 40 bytes.
    if (sizeof header + rule_count * sizeof(ModelRule) + pool_length * sizeof(LittleU32) != payload.size()) {
      fail("is damaged: its sections do not fill it");
    }
    // weighted must be 0 or 1 and the bonus below 100000, the bounds the text parser enforces.
    if (header.weighted.get() > 1) fail("is damaged: its kind of model is unknown");
    if (header.bonus.get() >= 100000) fail("is damaged: its answer's head start is out of range");
    PolyphoneModel model;
    model.weighted_ = header.weighted.get() == 1;
    model.bonus_ = static_cast<std::int32_t>(header.bonus.get());
    // The pool follows the rules; its code points are copied out of their little-endian form.
    const auto* pool =
        reinterpret_cast<const LittleU32*>(payload.data() + sizeof header + rule_count * sizeof(ModelRule));
    model.pool_.resize(pool_length);
    for (std::size_t k = 0; k < pool_length; ++k) model.pool_[k] = pool[k].get();
    // Rules are not copied: the span points into the payload, and keep_alive keeps that memory
    // with the model.
    model.rules_ = {reinterpret_cast<const ModelRule*>(payload.data() + sizeof header), rule_count};
    model.rule_storage_ = table_.keep_alive();
    // Checked in order, since each check compares with the rule before and carries one character's
    // slot state forward.
    for (std::size_t r = 0; r < model.rules_.size(); ++r) check_rule(model, r);
    // Checks the last character's slots, as no later rule starts a new character to trigger it.
    check_slots();
    // Runs only after every rule passed, so the index never follows a position outside the pool.
    model.index_rules();
    return model;
  }

 private:
  [[noreturn]] void fail(const std::string& reason) { throw DataFileError(path_, reason); }

  void check_rule(const PolyphoneModel& model, std::size_t r) {
    using F = PolyphoneModel::Feature;
    const ModelRule& rule = model.rules_[r];
    const auto bad = [&](const std::string& why) {
      fail("is damaged: rule " + std::to_string(r + 1) + " is no rule (" + why + ")");
    };
    const char32_t ch = rule.ch.get();
    if (!is_ideograph(ch)) bad("the character is not one ideograph");
    // Taken before the order check; a new character resets the slot and Word state below.
    const bool same_character = r > 0 && model.rules_[r - 1].ch.get() == ch;
    if (r > 0 && model.rules_[r - 1].ch.get() > ch) bad("the characters are out of order");
    // Features are numbered up to WordAfter; a higher number names none.
    if (rule.feature > static_cast<std::uint8_t>(F::WordAfter)) bad("unknown feature");
    const std::u32string_view pool = model.pool_;
    // Written as length <= size - at after at <= size, so a large at cannot make at + length wrap.
    const auto in_pool = [&](std::uint32_t at, std::size_t length) {
      return at <= pool.size() && length <= pool.size() - at;
    };
    if (!in_pool(rule.value_at.get(), rule.value_length.get()) ||
        !in_pool(rule.reading_at.get(), rule.reading_length))
      bad("it points outside the pool");
    const F feature = PolyphoneModel::feature_of(rule);
    if (!value_fits(feature, pool.substr(rule.value_at.get(), rule.value_length.get())))
      bad("the value does not fit the feature");
    const std::u32string_view reading = pool.substr(rule.reading_at.get(), rule.reading_length);
    if (!is_reading(reading)) bad("the reading is not letters and a tone digit");
    // On a character's first rule the previous character's slots are checked and the state starts
    // over.
    if (!same_character) {
      check_slots();
      named_ = 0;
      word_rules_begun_ = false;
    }
    if (!model.weighted_) {
      // A list's rules are written with slot 0 and weight 0, so anything else is refused.
      if (rule.slot != 0 || rule.weight.get() != 0) bad("a list's rule has a slot or a weight");
      return;
    }
    // A character's weights for it standing alone come before those for it inside a word.
    if (feature == F::Word) {
      // Once a Word weight is seen, every later weight of the character must be Word, matching the
      // two ranges index_rules cuts.
      word_rules_begun_ = true;
    } else if (word_rules_begun_) {
      bad("a weight for the character alone follows its words'");
    }
    // Each slot names one reading.
    if (rule.slot >= PolyphoneModel::kMaxReadings) bad("its character has too many readings");
    // A slot's first rule fixes its reading; later rules with that slot must name the same one, as
    // slot_of's numbering gives.
    if ((named_ >> rule.slot & 1) == 0) {
      named_ |= 1u << rule.slot;
      slot_readings_[rule.slot] = reading;
    } else if (slot_readings_[rule.slot] != reading) {
      bad("its slot names another reading");
    }
    const auto weight = static_cast<std::int32_t>(rule.weight.get());
    // The text parser allows at most seven digits, so valid weights lie strictly between
    // -10,000,000 and 10,000,000.
    if (weight <= -10000000 || weight >= 10000000) bad("the weight is out of range");
  }

  // A character's slots are numbered from 0 with none left out: its readings are all named.
  void check_slots() {
    // named_ + 1 clears the low run of ones: 0b0111 gives 0b1000 and an AND of 0, while 0b0101
    // gives 0b0110 and an AND of 0b0100, a slot left out.
    if ((named_ & (named_ + 1)) != 0) fail("is damaged: a character's readings leave out a slot");
  }

  const std::string& path_;
  const CheckedTable& table_;
  // The character's slots named so far (a bit each) and the reading each names.
  unsigned named_ = 0;
  std::array<std::u32string_view, PolyphoneModel::kMaxReadings> slot_readings_;
  bool word_rules_begun_ = false;
};

// Opens the file as a checked table of the model's kind and reads the model laid over its payload.
PolyphoneModel load_compiled_polyphone_model(const std::string& path) {
  return CompiledModelReader(path, open_checked_table(path, kPolyphoneModelKind)).read();
}

// The same for bytes already in memory.
PolyphoneModel parse_compiled_polyphone_model(const std::string& path, std::string_view bytes) {
  return CompiledModelReader(path, check_table(path, kPolyphoneModelKind, bytes)).read();
}

}  // namespace velquor
