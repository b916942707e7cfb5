// SPDX-License-Identifier: MIT
// The polyphone model: which rule decides in which context, damaged files refused, the shipped
// model read.
#include "lookup/polyphone_model.h"

#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <utility>

#include "dict/readin.h"
#include "tests/support/gbk_file.h"
#include "tests/support/model_file.h"

namespace velquor {
namespace {

using testing::make_model_file;
using testing::make_weights_file;
using testing::TempFile;

// One rule for each feature, and two characters whose rules are tried in order; the characters
// in code point order (行 U+884C before 长 U+957F).
constexpr std::string_view kRules =
    "# a comment line, skipped\n"
    "行\taround\t银好\thang2\t2\t0\n"
    "行\tc-2\t一\thang2\t2\t0\n"
    "行\tc+2\t队\thang2\t2\t1\n"
    "行\tword-before\t银子\thang2\t2\t0\n"
    "行\tword-after\t业务\thang2\t2\t0\n"
    "行\tany\t\txing2\t5\t4\n"
    "长\tword\t长大\tzhang3\t3\t0\n"
    "长\tc+1\t得\tzhang3\t2\t0\n"
    "长\tc-1\t#\tzhang3\t2\t0\n"
    "长\tanswer\tzhang4\tchang2\t2\t0\n"
    "\U00020000\tany\t\tke3\t2\t0\n";

// Builds the list model from the eleven rules of kRules; the first argument is the name a
// DataFileError raised while parsing would report as its path, as RefusesDamagedWeights checks
// with its own name.
PolyphoneModel fixture() { return parse_polyphone_model("fixture", make_model_file(kRules)); }

// One query and its expected decision; after name, its fields line up one for one with
// PolyphoneContext in the order the tests build it: keys, at, piece, before, after, answer.
struct Case {
  const char* name;
  // The whole text; rules on neighbouring characters (c-2, c-1, c+1, c+2, around) read it around
  // at, so for 一个行了 at 2 the c-2 rule finds 一 although before holds only 个.
  std::u32string_view keys;
  // Index in keys of the character to decide; for 他长大了 it is 1, the 长.
  std::size_t at;
  // piece is the word of the split that holds the character, and before and after are the pieces
  // next to it, which word-before and word-after compare; answer is the dictionary's reading,
  // which answer rules match and the weights favour with their bonus.
  std::u32string_view piece, before, after, answer;
  std::u32string_view expected;  // empty: no rule speaks
};

// Traced against kRules in file order: for 我长得 with answer zhang4, the word rule fails because the
// piece is 长 alone, then c+1 得 holds and gives zhang3, so the answer rule, which would turn zhang4
// into chang2, is never reached. For 银行了, around needs both 银 and 好, so only any holds and gives
// xing2, the same as the answer.
const Case kListCases[] = {
    {"inside a word, the word's rule", U"他长大了", 1, U"长大", U"他", U"了", U"chang2", U"zhang3"},
    {"inside another word, no rule", U"长度", 0, U"长度", U"", U"", U"chang2", U""},
    {"a word rule never speaks for the character alone", U"很长大", 1, U"长", U"很", U"大", U"chang2", U""},
    {"the character after", U"我长得", 1, U"长", U"我", U"得", U"chang2", U"zhang3"},
    {"no ideograph before counts as #", U"a长b", 1, U"长", U"a", U"b", U"chang2", U"zhang3"},
    {"the start of the text counts as #", U"长的", 0, U"长", U"", U"的", U"chang2", U"zhang3"},
    {"the dictionary's answer", U"我长的", 1, U"长", U"我", U"的", U"zhang4", U"chang2"},
    {"no feature holds", U"我长的", 1, U"长", U"我", U"的", U"chang2", U""},
    {"both neighbours", U"银行好", 1, U"行", U"银", U"好", U"xing2", U"hang2"},
    {"one neighbour of the two is not enough", U"银行了", 1, U"行", U"银", U"了", U"xing2", U"xing2"},
    {"two before", U"一个行了", 2, U"行", U"个", U"了", U"xing2", U"hang2"},
    {"two after", U"我行列队", 1, U"行", U"我", U"列", U"xing2", U"hang2"},
    {"the word before", U"银子行", 2, U"行", U"银子", U"", U"xing2", U"hang2"},
    {"the word after", U"行业务", 0, U"行", U"", U"业务", U"xing2", U"hang2"},
    {"the fallback rule last", U"我行吗", 1, U"行", U"我", U"吗", U"hang2", U"xing2"},
    {"an earlier rule wins over a later one", U"我长得", 1, U"长", U"我", U"得", U"zhang4", U"zhang3"},
    {"a character outside the BMP", U"\U00020000", 0, U"\U00020000", U"", U"", U"he1", U"ke3"},
    {"a character with no rules", U"好", 0, U"好", U"", U"", U"hao3", U""},
};

// Each case must get exactly its expected reading, or the empty string where no rule holds; a list
// model returns a rule's reading even when it equals the answer.
TEST(PolyphoneModel, FirstMatchingRuleDecides) {
  const PolyphoneModel model = fixture();
  // The comment line is skipped, which leaves six rules for 行, four for 长 and one for U+20000.
  EXPECT_EQ(model.size(), 11u);
  for (const Case& c : kListCases) {
    SCOPED_TRACE(c.name);
    const PolyphoneContext ctx{c.keys, c.at, c.piece, c.before, c.after, c.answer};
    EXPECT_EQ(model.decide(ctx), c.expected);
  }
}

// A model with no rules decides nothing for any context, whether it is default-built or parsed
// from an empty rule text.
TEST(PolyphoneModel, NoRulesDecideNothing) {
  const PolyphoneContext ctx{U"行", 0, U"行", U"", U"", U"xing2"};
  EXPECT_EQ(PolyphoneModel().decide(ctx), U"");
  EXPECT_EQ(parse_polyphone_model("empty", make_model_file("")).decide(ctx), U"");
}

// A file that is changed, cut or grown, or whose header or lines are wrong, is refused with the
// reason; the message names the file.
TEST(PolyphoneModel, RefusesDamagedFiles) {
  // The intact file; each damaged variant below is derived from it or is built by make_model_file
  // from one bad line.
  const std::string good = make_model_file(kRules);
  std::string changed = good;
  // Changes one byte inside a reading and leaves the header and layout valid, so only the checksum
  // can catch it.
  changed[good.find("zhang3")] = 'Z';
  // Keeps every rule line but replaces the header with one that gives the format and the rule
  // count and nothing after them.
  const std::string wrong_header = "velquor-polyphones 1 11\n" + good.substr(good.find('\n') + 1);
  // The header's first 21 bytes are 'velquor-polyphones 1 ', so searching for a space from offset
  // 21 skips the count 11 and finds the space after it; the rest of the header and every rule are
  // kept, and only the count now reads 12.
  const std::string wrong_count = "velquor-polyphones 1 12" + good.substr(good.find(' ', 21));
  const struct {
    const char* name;
    std::string bytes;
    std::string reason;
  } cases[] = {
      {"a byte changed", changed, "is damaged: its checksum is"},
      {"cut", good.substr(0, good.size() - 1), "is damaged: its checksum is"},
      {"grown", good + "x", "is damaged: its checksum is"},
      {"empty", "", "is not a polyphone model"},
      {"another file", "VQWORDS1\n", "is not a polyphone model"},
      {"no checksum", wrong_header, "is damaged: its first line is not"},
      {"a rule count that does not match", wrong_count, "is damaged: it holds 11 rules, its header says 12"},
      {"a last line with no end", make_model_file("行\tany\t\txing2\t1\t0"), "its last line has no end"},
      {"five fields", make_model_file("行\tany\t\txing2\t1\n"), "line 2 is no rule (6 fields"},
      {"seven fields", make_model_file("行\tany\t\txing2\t1\t0\t0\n"), "line 2 is no rule (6 fields"},
      {"two characters", make_model_file("行行\tany\t\txing2\t1\t0\n"), "not one ideograph"},
      {"no ideograph", make_model_file("a\tany\t\txing2\t1\t0\n"), "not one ideograph"},
      {"unknown feature", make_model_file("行\tc+3\t好\txing2\t1\t0\n"), "unknown feature"},
      {"a value for any", make_model_file("行\tany\t好\txing2\t1\t0\n"), "the value does not fit"},
      {"a neighbour of two characters", make_model_file("行\tc-1\t银子\thang2\t1\t0\n"),
       "the value does not fit"},
      {"a word of one character", make_model_file("行\tword\t行\thang2\t1\t0\n"), "the value does not fit"},
      {"around with one character", make_model_file("行\taround\t银\thang2\t1\t0\n"),
       "the value does not fit"},
      {"an answer that is no reading", make_model_file("行\tanswer\txing\thang2\t1\t0\n"),
       "the value does not fit"},
      {"a reading without tone", make_model_file("行\tany\t\txing\t1\t0\n"), "the reading is not"},
      {"a reading with tone 6", make_model_file("行\tany\t\txing6\t1\t0\n"), "the reading is not"},
      {"a reading in capitals", make_model_file("行\tany\t\tXing2\t1\t0\n"), "the reading is not"},
      {"a count that is no number", make_model_file("行\tany\t\txing2\tmany\t0\n"), "evidence counts"},
      {"characters out of order", make_model_file("长\tany\t\tchang2\t1\t0\n行\tany\t\txing2\t1\t0\n"),
       "out of order"},
      {"not UTF-8", make_model_file("\xe8\xa1\tany\t\txing2\t1\t0\n"), "not UTF-8"},
  };
  // Each variant goes through a real file, so load_polyphone_model reads it by path.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TempFile file(c.bytes, "polyphone-model.txt");
    try {
      // Reaching this line means a damaged file was accepted.
      load_polyphone_model(file.path());
      ADD_FAILURE() << "accepted";
    } catch (const DataFileError& e) {
      // The error must name the file that was read.
      EXPECT_EQ(e.path(), file.path());
      EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.reason();
    }
  }
}

// Weights: each that holds adds to its reading's score, the answer starts with the bonus (50), the
// highest score wins, a tie goes to the first reading in code point order. 行 has weights for
// three readings; 长 has a word weight, which only a character inside a word may use; the first
// weight of 重 is a word's, and names a reading its later weight for the character alone names too.
constexpr std::string_view kWeights =
    "# a comment line, skipped\n"
    "行\tany\t\thang2\t30\n"
    "行\tc-1\t银\thang2\t40\n"
    "行\tc+1\t好\txing2\t-60\n"
    "行\tc+1\t好\thang2\t10\n"
    "行\tword-after\t业务\theng2\t200\n"
    "行\taround\t我列\thang2\t20\n"
    "重\tword\t重新\tchong2\t90\n"
    "重\tc+1\t要\tzhong4\t5\n"
    "重\tc-1\t双\tchong2\t70\n"
    "长\tword\t长大\tzhang3\t80\n"
    "长\tanswer\tchang2\tzhang3\t-10\n";

// Traced with bonus 50: for 他行好 with answer xing2, any and c+1 好 give hang2 30 + 10 = 40 and xing2
// gets 50 - 60 = -10, so hang2 wins. For 我行列, hang2 gets any 30 + around 20 = 50, which ties
// xing2's bonus, and hang2 comes first. Where the answer itself scores highest, as xing2 with 50
// over hang2 with 30 for 他行, the expected result is empty.
const Case kWeightCases[] = {
    {"the bonus keeps the answer where little holds", U"他行", 1, U"行", U"他", U"", U"xing2", U""},
    {"weights add up past the bonus", U"银行", 1, U"行", U"银", U"", U"xing2", U"hang2"},
    {"a negative weight lowers the answer", U"他行好", 1, U"行", U"他", U"好", U"xing2", U"hang2"},
    {"a tie goes to the first reading in code point order", U"我行列", 1, U"行", U"我", U"列", U"xing2",
     U"hang2"},
    {"the answer is a candidate even without weights", U"他行", 1, U"行", U"他", U"", U"hang4", U""},
    {"a reading named only by other weights can win", U"行业务", 0, U"行", U"", U"业务", U"xing2", U"heng2"},
    {"a word weight inside its word", U"长大", 0, U"长大", U"", U"", U"chang2", U"zhang3"},
    {"a word weight never speaks for the character alone", U"长", 0, U"长", U"", U"", U"chang2", U""},
    {"a weight for a character alone never speaks inside a word", U"长度", 0, U"长度", U"", U"", U"chang2",
     U""},
    {"a character with no weights", U"好", 0, U"好", U"", U"", U"hao3", U""},
    {"a word weight first among its character's", U"重新", 0, U"重新", U"", U"", U"zhong4", U"chong2"},
    {"a reading a word weight named first, weighed alone", U"双重", 1, U"重", U"双", U"", U"zhong4",
     U"chong2"},
    {"a word's reading does not speak alone", U"重要", 0, U"重", U"", U"要", U"zhong4", U""},
};

TEST(PolyphoneModel, HighestWeightedScoreDecides) {
  // The second argument of make_weights_file is the bonus given to the answer; once its comment
  // line is skipped the file holds eleven weights.
  const PolyphoneModel model = parse_polyphone_model("fixture", make_weights_file(kWeights, 50));
  EXPECT_EQ(model.size(), 11u);
  for (const Case& c : kWeightCases) {
    SCOPED_TRACE(c.name);
    const PolyphoneContext ctx{c.keys, c.at, c.piece, c.before, c.after, c.answer};
    EXPECT_EQ(model.decide(ctx), c.expected);
  }
  // Without the bonus, the any weight alone (hang2 30) beats the answer.
  const PolyphoneModel no_bonus = parse_polyphone_model("fixture", make_weights_file(kWeights, 0));
  // With a bonus of 0, xing2 scores nothing and hang2 scores 30 from its any weight.
  const PolyphoneContext ctx{U"他行", 1, U"行", U"他", U"", U"xing2"};
  EXPECT_EQ(no_bonus.decide(ctx), U"hang2");
}

// may_decide lets the conversion skip the model for a character: it must answer true for every
// character whose rules could speak, in and outside the BMP, in either kind of model.
TEST(PolyphoneModel, MayDecideForEveryCharacterWithRules) {
  // The list model and the weights model must both keep the same may_decide contract.
  const struct {
    const char* name;
    PolyphoneModel model;
  } models[] = {{"a list", fixture()},
                {"weights", parse_polyphone_model("fixture", make_weights_file(kWeights, 0))}};
  for (const auto& [name, model] : models) {
    SCOPED_TRACE(name);
    // 行 and 长 have rules in both models, while 好 appears only as a neighbour value and never as a
    // ruled character.
    for (const char32_t ch : {U'行', U'长'}) EXPECT_TRUE(model.may_decide(ch));
    EXPECT_FALSE(model.may_decide(U'好'));
    // Scans every code point below 0x30000, which covers the BMP and the two planes after it, so
    // U+20000 (ruled in kRules) is reached too; wherever may_decide is false, decide must be
    // empty.
    for (char32_t ch = 0; ch < 0x30000; ++ch) {
      if (model.may_decide(ch)) continue;
      // Every kind of rule would hold here if ch had one: any, both neighbours, the word after.
      const std::u32string keys = std::u32string(U"银") + ch + U"好";
      const std::u32string_view piece = std::u32string_view(keys).substr(1, 1);
      // ASSERT stops at the first code point that breaks the contract and prints it in hex,
      // instead of reporting every code point after it.
      ASSERT_EQ(model.decide({keys, 1, piece, U"银", U"好", U"xing2"}), U"")
          << std::hex << static_cast<std::uint32_t>(ch);
    }
  }
}

// Weights files use format 2, whose header also carries the bonus; these cases are parsed from
// bytes, so the error's path is the name given to the parser.
TEST(PolyphoneModel, RefusesDamagedWeights) {
  const std::string good = make_weights_file(kWeights, 50);
  std::string changed = good;
  // Turns -60 into -70, which is still a well-formed weight, so only the checksum can refuse the
  // file.
  changed[good.find("-60") + 1] = '7';
  std::string nine_readings;
  // Nine distinct readings for 行, one any weight each, which is more than one character may have.
  for (const char* r : {"a1", "b1", "c1", "d1", "e1", "f1", "g1", "h1", "i1"}) {
    nine_readings += std::string("行\tany\t\t") + r + "\t1\n";
  }
  // Weight lines have five fields, one fewer than list rules, and a weight must be digits with an
  // optional sign; a sign alone is refused, and so is a nine-digit number such as 123456789.
  const struct {
    const char* name;
    std::string bytes;
    std::string reason;
  } cases[] = {
      {"a byte changed", changed, "is damaged: its checksum is"},
      {"cut", good.substr(0, good.size() - 1), "is damaged: its checksum is"},
      {"no bonus", "velquor-polyphones 2 8 " + good.substr(good.rfind(' ') + 1), "its first line is not"},
      {"a negative bonus", make_weights_file("", -1), "its first line is not"},
      {"an unknown format", "velquor-polyphones 3 0 0000000000000000\n", "has format 3"},
      {"six fields", make_weights_file("行\tany\t\txing2\t1\t0\n", 50), "line 2 is no rule (5 fields"},
      {"a weight that is no number", make_weights_file("行\tany\t\txing2\tmuch\n", 50), "not a whole number"},
      {"a weight with a sign alone", make_weights_file("行\tany\t\txing2\t-\n", 50), "not a whole number"},
      {"a weight too long", make_weights_file("行\tany\t\txing2\t123456789\n", 50), "not a whole number"},
      {"too many readings", make_weights_file(nine_readings, 50), "too many readings"},
  };
  // Parsed from bytes rather than a file, so the only path the error can carry is the given name.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      parse_polyphone_model("weights.txt", c.bytes);
      ADD_FAILURE() << "accepted";
    } catch (const DataFileError& e) {
      EXPECT_EQ(e.path(), "weights.txt");
      EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.reason();
    }
  }
}

TEST(PolyphoneModel, RefusesWhatIsNoFile) {
  // Only the file's directory is used: once as a path that names a directory, and once joined with
  // a name that no file has.
  const TempFile file("", "polyphone-model.txt");
  for (const std::string& path : {file.dir().string(), (file.dir() / "absent.txt").string()}) {
    SCOPED_TRACE(path);
    EXPECT_THROW(load_polyphone_model(path), DataFileError);
  }
}

// The compiled file, its rules laid out for reading in place, decides as its text does: a list, and
// weights, whose rules for a character alone the compiler puts before its words' (重).
TEST(PolyphoneModel, CompiledFileDecidesAsItsText) {
  // Each text model is compiled, written and read back, and must then pass the same cases as the
  // text it came from.
  const struct {
    const char* name;
    std::string text;
    std::span<const Case> cases;
  } models[] = {{"a list", make_model_file(kRules), kListCases},
                {"weights", make_weights_file(kWeights, 50), kWeightCases}};
  for (const auto& m : models) {
    SCOPED_TRACE(m.name);
    // The compiled bytes go through a file, so load_compiled_polyphone_model is tested by path.
    const TempFile compiled(compile_polyphone_model("fixture", m.text), "polyphone-model.dat");
    const PolyphoneModel model = load_compiled_polyphone_model(compiled.path());
    EXPECT_EQ(model.size(), 11u);
    for (const Case& c : m.cases) {
      SCOPED_TRACE(c.name);
      EXPECT_EQ(model.decide({c.keys, c.at, c.piece, c.before, c.after, c.answer}), c.expected);
    }
  }
  // A model with no rules still compiles and loads, and it decides nothing.
  const PolyphoneModel none =
      parse_compiled_polyphone_model("none", compile_polyphone_model("none", make_model_file("")));
  EXPECT_EQ(none.decide({U"行", 0, U"行", U"", U"", U"xing2"}), U"");

  // Compiling checks the text as parsing does, so a reading with no tone digit is refused here
  // too.
  EXPECT_THROW(compile_polyphone_model("fixture", make_model_file("行\tany\t\txing\t1\t0\n")), DataFileError);
  const TempFile text(make_model_file(kRules), "polyphone-model.dat");
  EXPECT_THROW(load_compiled_polyphone_model(text.path()),
               DataFileError);  // text where a compiled file belongs
}

// A compiled model whose fields are wrong, sealed again as a faulty writer would leave it: each is
// refused with one line naming the file, before any rule is followed. The weights' rules, as
// compiled: 行 0-5 (any, c-1 银, c+1 好 xing2 in slot 1, c+1 好, word-after heng2 in slot 2, around),
// 重 6-8 (c+1 要, c-1 双, word 重新), 长 9-10 (answer, word 长大).
TEST(PolyphoneModel, RefusesDamagedCompiledModels) {
  using Patch = std::function<void(ModelHeader&, ModelRule*)>;
  // Builds a little-endian field from a native number, because the header and rule fields are
  // LittleU32 values that are set through set().
  const auto u32 = [](std::uint32_t n) {
    LittleU32 v;
    v.set(n);
    return v;
  };
  // Traced with the layout above: moving 长 to index 6 puts it before 重 at index 7, and U+957F is
  // above U+91CD, so the fault is reported for rule 8, with rules counted from 1. Setting slot 1
  // on index 1, the c-1 银 hang2 weight, collides with xing2, which holds slot 1.
  const struct {
    const char* name;
    bool weighted;
    Patch patch;
    std::string reason;
  } cases[] = {
      {"more rules than it holds", true, [&](ModelHeader& h, ModelRule*) { h.rule_count = u32(12); },
       "its sections do not fill it"},
      {"a longer pool than it holds", true, [&](ModelHeader& h, ModelRule*) { h.pool_length = u32(1 << 30); },
       "its sections do not fill it"},
      {"an unknown kind", true, [&](ModelHeader& h, ModelRule*) { h.weighted = u32(2); },
       "kind of model is unknown"},
      {"a head start out of range", true, [&](ModelHeader& h, ModelRule*) { h.bonus = u32(0xFFFFFFFF); },
       "head start is out of range"},
      {"no ideograph", true, [&](ModelHeader&, ModelRule* r) { r[0].ch = u32('a'); }, "not one ideograph"},
      {"characters out of order", true, [&](ModelHeader&, ModelRule* r) { r[6].ch = u32(U'长'); },
       "rule 8 is no rule (the characters are out of order)"},
      {"an unknown feature", true, [&](ModelHeader&, ModelRule* r) { r[0].feature = 10; }, "unknown feature"},
      {"a value past the pool", true, [&](ModelHeader&, ModelRule* r) { r[1].value_at = u32(0xFFFFFFFF); },
       "outside the pool"},
      {"a value running past the pool", true,
       [&](ModelHeader&, ModelRule* r) { r[4].value_length.set(0xFFFF); }, "outside the pool"},
      {"a reading past the pool", true,
       [&](ModelHeader&, ModelRule* r) { r[1].reading_at = u32(0xFFFFFFF0); }, "outside the pool"},
      {"a neighbour of no character", true, [&](ModelHeader&, ModelRule* r) { r[1].value_length.set(0); },
       "rule 2 is no rule (the value does not fit the feature)"},
      {"a reading cut short", true, [&](ModelHeader&, ModelRule* r) { r[1].reading_length = 1; },
       "the reading is not letters and a tone digit"},
      {"a weight alone after its words'", true, [&](ModelHeader&, ModelRule* r) { std::swap(r[9], r[10]); },
       "follows its words'"},
      {"one slot, two readings", true, [&](ModelHeader&, ModelRule* r) { r[1].slot = 1; },
       "its slot names another reading"},
      {"a slot left out", true, [&](ModelHeader&, ModelRule* r) { r[4].slot = 3; }, "leave out a slot"},
      {"a slot left out by the last character", true, [&](ModelHeader&, ModelRule* r) { r[10].slot = 2; },
       "leave out a slot"},
      {"a slot past the most", true, [&](ModelHeader&, ModelRule* r) { r[4].slot = 8; }, "too many readings"},
      {"a weight out of range", true, [&](ModelHeader&, ModelRule* r) { r[0].weight = u32(10000000); },
       "the weight is out of range"},
      {"a list's rule with a weight", false, [&](ModelHeader&, ModelRule* r) { r[0].weight = u32(5); },
       "has a slot or a weight"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh compile, so patches never pile up.
    const std::string compiled = compile_polyphone_model(
        "fixture", c.weighted ? make_weights_file(kWeights, 50) : make_model_file(kRules));
    // Strips the sealing header; the payload starts with ModelHeader, and the rule array follows
    // it directly.
    std::string payload = compiled.substr(sizeof(TableHeader));
    // Patches the header and the rules in place, through the payload's own bytes.
    c.patch(*reinterpret_cast<ModelHeader*>(payload.data()),
            reinterpret_cast<ModelRule*>(payload.data() + sizeof(ModelHeader)));
    try {
      (void)parse_compiled_polyphone_model("model.dat", seal_table(kPolyphoneModelKind, payload));
      ADD_FAILURE() << "accepted";
    } catch (const DataFileError& e) {
      EXPECT_EQ(e.path(), "model.dat");
      EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.reason();
      // The message, file name included, must fit on one line.
      EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos);
    }
  }
  // Unsealed, any change is the checksum's to find; a payload shorter than its header is refused.
  std::string changed = compile_polyphone_model("fixture", make_weights_file(kWeights, 50));
  // Flips the lowest bit of the middle byte of the sealed file and does not reseal.
  changed[changed.size() / 2] ^= 1;
  EXPECT_THROW(parse_compiled_polyphone_model("model.dat", changed), DataFileError);
  // A sealed payload of five bytes, which is shorter than ModelHeader.
  EXPECT_THROW(parse_compiled_polyphone_model("model.dat", seal_table(kPolyphoneModelKind, "short")),
               DataFileError);
}

TEST(PolyphoneModel, ReadsTheShippedModel) {
  // The model shipped as text and its compiled form, both at paths given by build macros, must
  // load and hold the same number of rules.
  const PolyphoneModel model = load_polyphone_model(VELQUOR_POLYPHONE_MODEL);
  EXPECT_GT(model.size(), 0u);
  EXPECT_EQ(load_compiled_polyphone_model(VELQUOR_POLYPHONE_MODEL_FILE).size(), model.size());
}

}  // namespace
}  // namespace velquor
