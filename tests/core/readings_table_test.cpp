// SPDX-License-Identifier: MIT
// The readings table: the shipped one against the definitions table it is derived from, its
// writer and reader on a small table, and damaged files.
#include "dict/readings_table.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "dict/definitions.h"
#include "dict/readin.h"
#include "dict/utf8_text.h"
#include "lookup/every_reading.h"

namespace velquor {
namespace {

std::string joined(std::span<const std::u32string> readings) {
  std::string out;
  for (const std::u32string& r : readings) out += (out.empty() ? "" : " ") + text_to_utf8(r);
  return out;
}

// For every character that has an entry of its own in definitions.dat, the readings table gives
// what the definitions table gives, in the same order; and it holds no other character.
TEST(ReadingsTable, AgreesWithTheDefinitionsTableForEveryCharacter) {
  const DefinitionTable definitions = load_definitions(VELQUOR_DEFINITIONS_FILE);
  const ReadingsTable readings = load_readings(VELQUOR_READINGS_FILE);
  DefinedReadings every(definitions);
  std::set<char32_t> alone;
  for (std::uint32_t i = 0; i < definitions.size(); ++i) {
    const RawEntry e = definitions.heading(i);
    for (const std::string_view headword : {e.simplified, e.traditional}) {
      const std::u32string text = utf8_to_text(headword);
      if (text.size() == 1) alone.insert(text[0]);
    }
  }
  ASSERT_GT(alone.size(), 10000u);
  std::size_t differ = 0;
  for (const char32_t ch : alone) {
    if (readings.readings_of(ch) != joined(every.readings_of(ch)) && ++differ <= 10) {
      ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(ch) << ": " << readings.readings_of(ch)
                    << " against " << joined(every.readings_of(ch));
    }
  }
  EXPECT_EQ(differ, 0u);
  for (std::uint32_t i = 0; i < readings.size(); ++i) {
    const CharacterReadings c = readings.at(i);
    EXPECT_TRUE(alone.contains(c.character)) << "U+" << std::hex << static_cast<unsigned>(c.character);
  }
}

const CharacterReadings kFixture[] = {
    {U'了', "le5 liao3 liao4"},
    {U'行', "xing2 hang2 hang4 heng2"},
    {U'\U00020BB7', "ji2"},
};

TEST(ReadingsTable, ReadsWhatItsWriterWrote) {
  const ReadingsTable t = parse_readings("fixture", readings_bytes(kFixture));
  ASSERT_EQ(t.size(), std::size(kFixture));
  for (std::uint32_t i = 0; i < t.size(); ++i) {
    EXPECT_EQ(t.at(i).character, kFixture[i].character);
    EXPECT_EQ(t.at(i).readings, kFixture[i].readings);
    EXPECT_EQ(t.readings_of(kFixture[i].character), kFixture[i].readings);
  }
  // Before the first, between two, after the last.
  for (const char32_t absent : {U'a', U'你', U'\U00020BB8'}) EXPECT_EQ(t.readings_of(absent), "");
  EXPECT_EQ(ReadingsTable().readings_of(U'行'), "");
  // What TableReadings hands the conversion: the syllables one by one.
  TableReadings source(t);
  const std::span<const std::u32string> got = source.readings_of(U'行');
  EXPECT_EQ(std::vector<std::u32string>(got.begin(), got.end()),
            (std::vector<std::u32string>{U"xing2", U"hang2", U"hang4", U"heng2"}));
  EXPECT_TRUE(source.readings_of(U'你').empty());
}

TEST(ReadingsTable, WriterRefusesWhatTheReaderWould) {
  const struct {
    const char* name;
    std::vector<CharacterReadings> characters;
  } cases[] = {
      {"out of order", {{U'行', "xing2"}, {U'了', "le5"}}},
      {"twice", {{U'了', "le5"}, {U'了', "liao3"}}},
      {"a surrogate", {{char32_t{0xD800}, "le5"}}},
      {"no readings", {{U'了', ""}}},
      {"no tone", {{U'了', "le"}}},
      {"a capital", {{U'行', "Xing2"}}},
      {"two blanks", {{U'了', "le5  liao3"}}},
      {"a blank last", {{U'了', "le5 "}}},
      {"a blank first", {{U'了', " le5"}}},
      {"ü as u:", {{U'女', "nu:3"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(readings_bytes(c.characters), std::invalid_argument);
  }
}

// Any damage refuses the whole file, naming it: the checksum sees a changed byte; a file sealed
// afresh over a wrong payload (a faulty writer) is refused by the reader's own checks.
TEST(ReadingsTable, DamagedFiles) {
  const std::string good = readings_bytes(kFixture);
  const std::string payload = good.substr(sizeof(TableHeader));
  constexpr std::size_t kRecords = sizeof(ReadingsHeader), kPool = kRecords + 3 * sizeof(CharacterRecord);
  const auto resealed = [&](std::size_t at, std::string_view bytes) {
    std::string changed = payload;
    changed.replace(at, bytes.size(), bytes);
    return seal_table(kReadingsKind, changed);
  };
  const struct {
    const char* name;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"a byte changed", good.substr(0, good.size() - 1) + "5", "its checksum does not match"},
      {"no magic", "VQDEFS01" + good.substr(8), "it does not start with VQREAD01"},
      {"payload too short", seal_table(kReadingsKind, "abc"), "its payload is too short"},
      {"sections longer than the payload", seal_table(kReadingsKind, payload.substr(0, payload.size() - 1)),
       "its sections add up to"},
      {"a surrogate", resealed(kRecords, std::string("\x00\xD8\x00\x00", 4)), "character 0 is no code point"},
      {"out of order", resealed(kRecords, std::string("\x4C\x88\x00\x00", 4)), "character 1 is out of order"},
      {"past the pool",
       resealed(kRecords + 2 * sizeof(CharacterRecord) + 8, std::string("\x04\x00\x00\x00", 4)),
       "character 2 lies outside its pool"},
      {"no syllable", resealed(kPool, "L"), "character 0 has readings that"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      parse_readings("readings.dat", c.bytes);
      ADD_FAILURE() << "accepted";
    } catch (const DataFileError& e) {
      EXPECT_EQ(e.path(), "readings.dat");
      EXPECT_TRUE(e.reason().starts_with(std::string("is not a valid readings table: ") + c.reason))
          << e.reason();
    }
  }
}

}  // namespace
}  // namespace velquor
