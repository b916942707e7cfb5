// SPDX-License-Identifier: MIT
// The definitions table: its text and binary forms, damaged files, and the meaning lookups, on
// small tables made by the one writer and on the shipped table.
#include "lookup/definitions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dict/definitions_file.h"
#include "dict/readin.h"
#include "dict/utf8_text.h"
#include "tests/support/gbk_file.h"

namespace velquor {
namespace {

// Turns a UTF-32 result into UTF-8, so it can be compared with the plain string literals of the
// expectations and printed when a case fails.
std::string u8(std::u32string_view text) { return text_to_utf8(text); }

// A few entries in the text's order, enough to show ranking, both forms and a name.
const char* const kFixtureText =
    "# a fixture\n"
    "[entries]\n"
    "岸\t岸\tan4\t900\tbank; shore/beach\t\t\n"
    "河岸\t河岸\the2 an4\t300\triverside/river bank\t\t\n"
    "破产\t破產\tpo4 chan3\t5000\tto go bankrupt\t\t\n"
    "行\t行\thang2\t3000\trow; line\t\t\n"
    "行\t行\tXing2\t0\tsurname Xing\t\t\n"
    "行\t行\txing2\t20000\tto walk/capable\t\t\n"
    "行人\t行人\txing2 ren2\t800\tpedestrian\t個|个[ge4]\t\n"
    "银行\t銀行\tyin2 hang2\t7000\tbank\t家[jia1],個|个[ge4]\t\n"
    "银行家\t銀行家\tyin2 hang2 jia1\t100\tbanker\t\t\n"
    "[characters]\n"
    "岸\t山\t5\t8\n"
    "王\t玉\t-1\t4\n"
    "行\t行\t0\t6\n";

// Parses the text, writes it out with definitions_bytes and reads those bytes back with
// parse_definitions, so every lookup test also runs through the binary form and the writer and
// reader have to agree.
DefinitionTable fixture() {
  return parse_definitions("fixture", definitions_bytes(parse_definitions_text("fixture", kFixtureText)));
}

// Keeps the order of the results and reduces each one to its simplified form and marked reading,
// so a ranking can be compared as a list of strings; the traditional form, senses and usage are
// not part of the comparison.
std::vector<std::string> heads(const std::vector<Definition>& found) {
  std::vector<std::string> out;
  for (const Definition& d : found) out.push_back(u8(d.simplified) + " " + u8(marked_reading(d)));
  return out;
}

TEST(Definitions, Lookups) {
  const DefinitionTable table = fixture();
  // Each case stores the result of its lookup when the array is built, so every lookup runs before
  // the loop checks any of them.
  struct Case {
    const char* name;
    std::vector<Definition> found;
    std::vector<std::string> expected;
  };
  // Worked ranks from the fixture: 行 has usages 20000 (xing2), 3000 (hang2) and 0 (Xing2), which
  // gives xíng, háng, Xíng; words holding 行 rank 银行 7000, 行人 800, 银行家 100; "bank" ranks 银行 7000, 岸
  // 900, 河岸 300, and leaves out 破产 and 银行家, whose senses have bank only inside a longer word.
  const Case cases[] = {
      {"a word, simplified", define_word(table, U"银行"), {"银行 yín háng"}},
      {"a word, traditional", define_word(table, U"銀行"), {"银行 yín háng"}},
      {"a character with several readings, most used first, the name last",
       define_word(table, U"行"),
       {"行 xíng", "行 háng", "行 Xíng"}},
      {"a prefix of a headword is no headword", define_word(table, U"银"), {}},
      {"nothing", define_word(table, U"猫"), {}},
      {"the empty query", define_word(table, U""), {}},
      {"words holding a character, most used first, itself left out",
       words_containing(table, U"行", 10),
       {"银行 yín háng", "行人 xíng rén", "银行家 yín háng jiā"}},
      {"the limit", words_containing(table, U"行", 1), {"银行 yín háng"}},
      {"words starting with a word", words_containing(table, U"銀行", 10), {"银行家 yín háng jiā"}},
      {"English, whole words ranked by usage, not bankrupt",
       english_matches(table, U"bank", 10),
       {"银行 yín háng", "岸 àn", "河岸 hé àn"}},
      {"English ignores case", english_matches(table, U"BANK", 1), {"银行 yín háng"}},
      {"English phrase", english_matches(table, U"river bank", 10), {"河岸 hé àn"}},
      {"English word prefix is no match", english_matches(table, U"ban", 10), {}},
      {"English asked for bankrupt", english_matches(table, U"bankrupt", 10), {"破产 pò chǎn"}},
      {"pinyin without tones or blanks", pinyin_matches(table, U"yinhang", 10), {"银行 yín háng"}},
      {"pinyin with tone digits", pinyin_matches(table, U"yin2 hang2", 10), {"银行 yín háng"}},
      {"pinyin with tone marks", pinyin_matches(table, U"yínháng", 10), {"银行 yín háng"}},
      {"pinyin with one tone", pinyin_matches(table, U"yin hang2", 10), {"银行 yín háng"}},
      {"pinyin with a wrong tone", pinyin_matches(table, U"yin2 hang4", 10), {}},
      {"pinyin with a blank inside a syllable", pinyin_matches(table, U"yinh ang", 10), {}},
      {"pinyin of a part is no match", pinyin_matches(table, U"yin", 10), {}},
      {"pinyin toneless matches every tone and a name",
       pinyin_matches(table, U"xing", 10),
       {"行 xíng", "行 Xíng"}},
      {"pinyin in capitals", pinyin_matches(table, U"XING2", 10), {"行 xíng", "行 Xíng"}},
      {"pinyin with a sign that is no pinyin", pinyin_matches(table, U"xing?", 10), {}},
  };
  // All cases share one expectation, so the trace is what names the failing case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(heads(c.found), c.expected);
  }
}

// The classifier text 個|个[ge4] gives the traditional form before the bar, the simplified form
// after it and the reading in the brackets. 家[jia1] has no bar, so both forms are 家. The senses
// split at the slash.
TEST(Definitions, EntryFields) {
  const DefinitionTable table = fixture();
  const std::vector<Definition> found = define_word(table, U"銀行");
  ASSERT_EQ(found.size(), 1u);
  const Definition& d = found[0];
  EXPECT_EQ(d.traditional, U"銀行");
  EXPECT_EQ(d.senses, std::vector<std::u32string>{U"bank"});
  ASSERT_EQ(d.classifiers.size(), 2u);
  EXPECT_EQ(d.classifiers[0].simplified, U"家");
  EXPECT_EQ(d.classifiers[0].traditional, U"家");
  EXPECT_EQ(d.classifiers[1].simplified, U"个");
  EXPECT_EQ(d.classifiers[1].traditional, U"個");
  EXPECT_EQ(d.classifiers[1].reading, U"ge4");
  EXPECT_EQ(d.usage, 7000u);
  // The first 行 entry is xing2 because it has the highest usage, 20000, so its two senses are the
  // ones checked.
  const std::vector<Definition> walk = define_word(table, U"行");
  ASSERT_FALSE(walk.empty());
  EXPECT_EQ(walk[0].senses, (std::vector<std::u32string>{U"to walk", U"capable"}));
}

// A character row holds the character, its radical, the residual strokes and the total. The
// residual may be negative: 王 has 4 strokes under the 5-stroke 玉, so it is -1. 岸 is 3 strokes of 山
// plus 5, which makes 8.
TEST(Definitions, CharacterBuilds) {
  const DefinitionTable table = fixture();
  struct Case {
    const char* name;
    char32_t ch;
    std::optional<CharacterBuild> expected;
  };
  const Case cases[] = {
      {"radical itself", U'行', CharacterBuild{U'行', 0, 6}},
      {"fewer strokes than the radical", U'王', CharacterBuild{U'玉', -1, 4}},
      {"first of the table", U'岸', CharacterBuild{U'山', 5, 8}},
      {"not in the table", U'猫', std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<CharacterBuild> got = character_build(table, c.ch);
    // Checking presence first means the expected value is dereferenced only when both sides hold
    // one.
    ASSERT_EQ(got.has_value(), c.expected.has_value());
    if (got) {
      EXPECT_EQ(got->radical, c.expected->radical);
      EXPECT_EQ(got->residual_strokes, c.expected->residual_strokes);
      EXPECT_EQ(got->total_strokes, c.expected->total_strokes);
    }
  }
}

// The mark goes on the vowel the tone digit belongs to; u: is written ü; tone 5 and a syllable
// with no digit, such as C, get no mark; capitals are kept.
TEST(Definitions, MarkedReadings) {
  struct Case {
    std::vector<std::u32string> syllables;
    std::u32string expected;
  };
  const Case cases[] = {
      {{U"yin2", U"hang2"}, U"yín háng"},
      {{U"Zhong1", U"guo2"}, U"Zhōng guó"},
      {{U"lu:e4"}, U"lüè"},
      {{U"de5"}, U"de"},
      {{U"san1", U"C"}, U"sān C"},
  };
  for (const Case& c : cases) {
    Definition d;
    d.syllables = c.syllables;
    EXPECT_EQ(u8(marked_reading(d)), u8(c.expected));
  }
}

// A text that is malformed is refused with its line.
TEST(Definitions, TextErrors) {
  struct Case {
    const char* name;
    const char* text;
    const char* reason;
  };
  // The entries may repeat a headword, as the fixture's three 行 lines do, but each one must not
  // sort before the one above it. A character row that repeats the one above it is refused, so
  // character rows must strictly increase.
  const Case cases[] = {
      {"no sections", "# only a comment\n", "has no [entries] and [characters] sections"},
      {"six fields", "[entries]\n行\t行\txing2\t1\twalk\t\n[characters]\n", "line 2: an entry has 7 fields"},
      {"usage no number", "[entries]\n行\t行\txing2\tmany\twalk\t\t\n[characters]\n",
       "line 2: the usage 'many'"},
      {"no senses", "[entries]\n行\t行\txing2\t1\t\t\t\n[characters]\n", "line 2: an entry needs"},
      {"out of order", "[entries]\n行\t行\txing2\t1\twalk\t\t\n岸\t岸\tan4\t1\tbank\t\t\n[characters]\n",
       "line 3: entries out of order"},
      {"characters twice", "[entries]\n[characters]\n行\t行\t0\t6\n行\t行\t0\t6\n",
       "line 4: characters out of order"},
      {"two-character radical", "[entries]\n[characters]\n行\t行行\t0\t6\n",
       "line 3: the character and its radical"},
      {"bad UTF-8", "[entries]\n\xE8\xA1\t\xE8\xA1\txing2\t1\twalk\t\t\n[characters]\n",
       "line 2: is not valid UTF-8"},
      {"text before the entries", "行\n[entries]\n[characters]\n", "line 1: expected a comment"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // ADD_FAILURE makes a text that is accepted fail its case, and only DataFileError is caught,
    // so any other exception escapes and fails the test.
    try {
      parse_definitions_text("t.txt", c.text);
      ADD_FAILURE() << "accepted";
    } catch (const DataFileError& e) {
      EXPECT_EQ(e.path(), "t.txt");
      EXPECT_TRUE(e.reason().starts_with(c.reason)) << e.reason();
    }
  }
}

// Any damage refuses the whole file, naming it.
TEST(Definitions, DamagedFiles) {
  // The good bytes come from the fixture, so every damaged case below differs from a file the
  // reader takes.
  const std::string good = definitions_bytes(parse_definitions_text("fixture", kFixtureText));
  // This shows the undamaged bytes load, so each refusal below comes from the damage alone.
  ASSERT_NO_THROW(parse_definitions("good.dat", good));
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  };
  // Every refusal of a binary file starts with this text, so each case gives only what follows it.
  const std::string invalid = "is not a valid definitions table: ";
  std::vector<Case> cases = {
      {"empty", "", "it has 0 bytes"},
      {"cut in the header", good.substr(0, 20), "it has 20 bytes"},
      {"cut by a byte", good.substr(0, good.size() - 1), "it is cut or grown"},
      {"grown by a byte", good + '\0', "it is cut or grown"},
      {"no magic", "VQWORDS1" + good.substr(8), "it does not start with VQDEFS01"},
  };
  // Byte 8 follows the eight-byte magic; setting it to 2 makes the file claim format version 2.
  std::string version = good;
  version[8] = 2;
  cases.push_back({"another version", version, "its format is version 2"});
  // One byte changed in each part: the counts, an entry record, the traditional index, a
  // character, the pool.
  for (std::size_t at : {std::size_t{32}, std::size_t{48 + 5}, std::size_t{48 + 12 * 9 + 2},
                         good.size() - 200, good.size() / 2, good.size() - 1}) {
    std::string changed = good;
    // XOR with 0x20 flips a single bit and leaves the size unchanged, so only the checksum can
    // catch the change.
    changed[at] = static_cast<char>(changed[at] ^ 0x20);
    cases.push_back({"a byte changed", changed, "its checksum does not match"});
  }
  // A file sealed right whose sections do not add up: the writer's seal over a cut payload.
  const CheckedTable sealed = check_table("good.dat", kDefinitionsKind, good);
  // The payload is a byte span, viewed as characters here so that substr and seal_table can take
  // it.
  const std::string_view payload(reinterpret_cast<const char*>(sealed.payload().data()),
                                 sealed.payload().size());
  cases.push_back({"sections longer than the payload",
                   seal_table(kDefinitionsKind, payload.substr(0, payload.size() - 1)),
                   "its sections add up to"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      // The path given here, not the one used in sealing, is the one the error has to report.
      parse_definitions("defs.dat", c.bytes);
      ADD_FAILURE() << "accepted";
    } catch (const DataFileError& e) {
      EXPECT_EQ(e.path(), "defs.dat");
      EXPECT_TRUE(e.reason().starts_with(invalid + c.reason)) << e.reason();
    }
  }
}

// The writer refuses what a record cannot carry, rather than writing a table that reads otherwise.
TEST(Definitions, WriterRefusesTabs) {
  // The loop adds a tab to each of the six text fields in turn, taken through pointers in the
  // order of the aggregate initializer, and expects std::invalid_argument from the writer rather
  // than a DataFileError.
  for (int field = 0; field < 6; ++field) {
    SCOPED_TRACE(field);
    DefinitionSource source;
    source.entries.push_back({"银行", "銀行", "yin2 hang2", "bank", "", "", 1});
    DefinitionText& e = source.entries[0];
    std::string* fields[] = {&e.simplified, &e.traditional, &e.pinyin,
                             &e.senses,     &e.classifiers, &e.variants};
    *fields[field] += "\tx";
    EXPECT_THROW(definitions_bytes(source), std::invalid_argument);
  }
}

TEST(Definitions, MissingFile) {
  // An empty TempFile is only used for its folder: a path that does not exist there, and the
  // folder itself, must both raise DataFileError.
  const testing::TempFile file("", "definitions.dat");
  const std::string missing = (file.dir() / "absent.dat").string();
  EXPECT_THROW(load_definitions(missing), DataFileError);
  EXPECT_THROW(load_definitions(file.dir().string()), DataFileError);  // a folder
  const std::string good = definitions_bytes(parse_definitions_text("fixture", kFixtureText));
  // A real file holding the good bytes then loads by path and answers a lookup the same way the
  // parsed bytes do.
  const testing::TempFile mapped(good, "definitions.dat");
  EXPECT_EQ(heads(define_word(load_definitions(mapped.path()), U"銀行")),
            std::vector<std::string>{"银行 yín háng"});
}

// The shipped table, as the build compiles it.
TEST(Definitions, ShippedTable) {
  // The shipped table holds many more entries than the fixture, so these checks test only which
  // result comes first, relative order and absence, never whole lists.
  const DefinitionTable table = load_definitions(VELQUOR_DEFINITIONS_FILE);
  const std::vector<std::string> walk = heads(define_word(table, U"行"));
  ASSERT_GE(walk.size(), 2u);
  EXPECT_EQ(walk[0], "行 xíng");
  EXPECT_EQ(walk[1], "行 háng");
  EXPECT_EQ(heads(define_word(table, U"銀行")), std::vector<std::string>{"银行 yín háng"});
  const std::vector<std::string> bank = heads(english_matches(table, U"bank", 100));
  ASSERT_FALSE(bank.empty());
  EXPECT_EQ(bank[0], "银行 yín háng");
  // at gives the index of a head in bank, or bank.size() when the head is absent, so the next
  // comparison also passes when 河岸 is not among the first 100 results.
  const auto at = [&](const std::string& h) { return std::find(bank.begin(), bank.end(), h) - bank.begin(); };
  EXPECT_LT(at("银行 yín háng"), at("河岸 hé àn"));
  // The whole-word rule holds on the shipped data too: bankrupt is no match for bank.
  EXPECT_EQ(std::find(bank.begin(), bank.end(), "破产 pò chǎn"), bank.end());
  for (const char32_t* query : {U"yinhang", U"yin2 hang2", U"yínháng"}) {
    SCOPED_TRACE(u8(query));
    const std::vector<std::string> read = heads(pinyin_matches(table, query, 10));
    ASSERT_FALSE(read.empty());
    EXPECT_EQ(read[0], "银行 yín háng");
  }
  const std::optional<CharacterBuild> xing = character_build(table, U'行');
  ASSERT_TRUE(xing);
  EXPECT_EQ(xing->radical, U'行');
  EXPECT_EQ(xing->total_strokes, 6u);
}

}  // namespace
}  // namespace velquor
