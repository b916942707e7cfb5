// SPDX-License-Identifier: MIT
// The styling stage: each read piece's reading in the notation asked for, every reading of its
// character when asked (the reading in context first, those the notation makes equal once), and
// the pieces not read as Chinese left out when asked; then the plain writer's form of them.
#include "lookup/reading_styler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "dict/definitions.h"
#include "lookup/definitions.h"
#include "lookup/every_reading.h"
#include "lookup/plain_writer.h"
#include "tests/support/map_readings.h"

namespace velquor {
namespace {

// Readings most used first, as the definitions table gives them.
MapReadings fixture_readings() {
  return MapReadings({
      {U'行', {U"xing2", U"hang2", U"hang4", U"heng2"}},
      {U'了', {U"le5", U"liao3"}},
      {U'绿', {U"lv4", U"lu4"}},
  });
}

class KeptPieces : public PieceSink {
 public:
  void put(std::span<const ReadPiece> pieces) override {
    kept.insert(kept.end(), pieces.begin(), pieces.end());
  }
  void end_text() override { ++ends; }
  std::vector<ReadPiece> kept;
  int ends = 0;
};

ReadPiece read(std::u32string text, std::u32string raw) {
  return {std::move(text), std::move(raw), {}, {}, true};
}
ReadPiece copied(std::u32string text) { return {std::move(text), {}, {}, {}, false}; }

const ConvertSettings kPlain{}, kTones{true, U" ", true}, kMarks{true, U" ", false, true};

TEST(ReadingStyler, Cases) {
  const struct {
    const char* name;
    ReadPiece in;
    ConvertSettings settings;
    bool every;
    std::u32string reading;
    std::vector<std::u32string> readings;
  } cases[] = {
      {"the reading alone", read(U"行", U"hang2"), kPlain, false, U"hang", {}},
      {"with tones", read(U"行", U"hang2"), kTones, false, U"hang2", {}},
      {"with marks", read(U"绿", U"lv4"), kMarks, false, U"lǜ", {}},
      {"every reading, the one in context first",
       read(U"行", U"hang2"),
       kTones,
       true,
       U"hang2",
       {U"hang2", U"xing2", U"hang4", U"heng2"}},
      {"every reading, those made equal without tones once",
       read(U"行", U"xing2"),
       kPlain,
       true,
       U"xing",
       {U"xing", U"hang", U"heng"}},
      {"every reading in marks",
       read(U"行", U"xing2"),
       kMarks,
       true,
       U"xíng",
       {U"xíng", U"háng", U"hàng", U"héng"}},
      {"a reading in context the table lacks still comes first",
       read(U"了", U"lou5"),
       kTones,
       true,
       U"lou5",
       {U"lou5", U"le5", U"liao3"}},
      {"a character the table lacks: its one reading", read(U"你", U"ni3"), kTones, true, U"ni3", {U"ni3"}},
      {"ü and u kept apart", read(U"绿", U"lv4"), kPlain, true, U"lv", {U"lv", U"lu"}},
      {"a combining mark joined to the character",
       read(U"行\u0301", U"hang2"),
       kPlain,
       true,
       U"hang",
       {U"hang", U"xing", U"heng"}},
      {"copied text has no reading", copied(U"iPhone"), kTones, true, U"", {}},
  };
  MapReadings source = fixture_readings();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KeptPieces kept;
    ReadingStyler styler(c.settings, kept, StyleStage{c.every ? &source : nullptr});
    styler.put(std::span(&c.in, 1));
    styler.end_text();
    ASSERT_EQ(kept.kept.size(), 1u);
    const ReadPiece& out = kept.kept[0];
    EXPECT_EQ(out.text, c.in.text);
    EXPECT_EQ(out.raw, c.in.raw);
    EXPECT_EQ(out.converted, c.in.converted);
    EXPECT_EQ(out.reading, c.reading);
    EXPECT_EQ(std::vector<std::u32string>(out.readings.begin(), out.readings.end()), c.readings);
    EXPECT_EQ(kept.ends, 1);
  }
}

// The lists of readings are kept per character and reading in context and shared: pieces of one
// character read in different ways, in one put and in the next, each keep their own order.
TEST(ReadingStyler, EveryReadingListsSharedNotMixed) {
  using Readings = std::vector<std::u32string>;
  const std::vector<ReadPiece> in = {read(U"行", U"hang2"), read(U"行", U"xing2"), read(U"了", U"le5"),
                                     read(U"行", U"hang2"), read(U"行", U"heng2")};
  const std::vector<Readings> expected = {{U"hang2", U"xing2", U"hang4", U"heng2"},
                                          {U"xing2", U"hang2", U"hang4", U"heng2"},
                                          {U"le5", U"liao3"},
                                          {U"hang2", U"xing2", U"hang4", U"heng2"},
                                          {U"heng2", U"xing2", U"hang2", U"hang4"}};
  MapReadings source = fixture_readings();
  KeptPieces kept;
  ReadingStyler styler(kTones, kept, StyleStage{&source});
  styler.put(in);
  styler.put(std::vector<ReadPiece>(in.rbegin(), in.rend()));
  ASSERT_EQ(kept.kept.size(), 2 * in.size());
  for (std::size_t i = 0; i < kept.kept.size(); ++i) {
    SCOPED_TRACE(i);
    const std::span<const std::u32string> got = kept.kept[i].readings;
    const std::size_t k = i < in.size() ? i : 2 * in.size() - 1 - i;
    EXPECT_EQ(Readings(got.begin(), got.end()), expected[k]);
  }
  // The same reading of the same character: the same list, not a copy.
  EXPECT_EQ(kept.kept[0].readings.data(), kept.kept[3].readings.data());
  EXPECT_NE(kept.kept[0].readings.data(), kept.kept[1].readings.data());
}

// Pieces taken from a stage that is done with them are styled where they stand and handed on: each
// as put styles its copy, whatever reading a piece carried in, in each notation, with every
// reading or not, the pieces not read dropped or not.
TEST(ReadingStyler, TakenPiecesStyledWhereTheyStandAsPutStylesThem) {
  static const std::vector<std::u32string> kStale = {U"old", U"older"};
  ReadPiece stale_copied = copied(U"，"), stale_read = read(U"你", U"ni3");
  for (ReadPiece* p : {&stale_copied, &stale_read}) {
    p->reading = U"old";
    p->readings = kStale;
  }
  const std::vector<ReadPiece> in = {read(U"行", U"hang2"),      read(U"绿", U"lv4"), stale_copied,
                                     read(U"了", U"lou5"),       stale_read,          copied(U"iPhone"),
                                     read(U"行\u0301", U"xing2")};
  ConvertSettings zhuyin;
  zhuyin.notation = Notation::Zhuyin;
  const std::pair<const char*, ConvertSettings> notations[] = {
      {"plain", kPlain}, {"tones", kTones}, {"marks", kMarks}, {"zhuyin", zhuyin}};
  MapReadings source = fixture_readings();
  for (const auto& [name, settings] : notations) {
    for (const bool every : {false, true}) {
      for (const bool drop : {false, true}) {
        SCOPED_TRACE(std::string(name) + (every ? " every" : "") + (drop ? " drop" : ""));
        const StyleStage stage{every ? &source : nullptr, drop};
        KeptPieces by_put, by_take;
        ReadingStyler copying(settings, by_put, stage), in_place(settings, by_take, stage);
        copying.put(in);
        std::vector<ReadPiece> taken = in;
        in_place.take(taken);
        EXPECT_EQ(by_take.kept, by_put.kept);
        EXPECT_EQ(by_put.kept.size(), drop ? 5u : in.size());
      }
    }
  }
}

TEST(ReadingStyler, DropOtherKeepsOnlyWhatWasRead) {
  const std::vector<ReadPiece> in = {read(U"你", U"ni3"), copied(U"，"), copied(U"world"), read(U"空", U""),
                                     read(U"好", U"hao3")};
  for (const bool drop : {false, true}) {
    KeptPieces kept;
    ReadingStyler styler(kTones, kept, StyleStage{nullptr, drop});
    styler.put(in);
    std::u32string texts;
    for (const ReadPiece& p : kept.kept) texts += p.text + U"|";
    EXPECT_EQ(texts, drop ? U"你|空|好|" : U"你|，|world|空|好|");
  }
}

// The plain writer joins a piece's readings with "/"; the separator and the apostrophe of run-together
// pinyin go between pieces, the apostrophe by the reading in context.
TEST(ReadingStyler, PlainWriterShowsEveryReading) {
  const struct {
    const char* name;
    ConvertSettings settings;
    std::vector<ReadPiece> in;
    std::u32string out;
  } cases[] = {
      {"separated",
       kTones,
       {read(U"银", U"yin2"), read(U"行", U"hang2"), copied(U"！")},
       U"yin2 hang2/xing2/hang4/heng2 ！"},
      {"run together, an apostrophe before a reading in context that starts with a",
       {false, U" ", false},
       {read(U"西", U"xi1"), read(U"安", U"an1"), read(U"行", U"xing2")},
       U"xi'anxing/hang/heng"},
      {"a combining mark after the readings", kPlain, {read(U"行\u0301", U"xing2")}, U"xing/hang/heng\u0301"},
  };
  MapReadings source = fixture_readings();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::u32string written;
    PlainWriter plain(c.settings, [&written](std::u32string_view part) { written += part; });
    ReadingStyler styler(c.settings, plain, StyleStage{&source});
    styler.put(c.in);
    styler.end_text();
    EXPECT_EQ(written, c.out);
    // A new text starts without a separator.
    written.clear();
    styler.put(c.in);
    EXPECT_EQ(written, c.out);
  }
}

// The readings come from the definitions table's entries for the character alone, most used first,
// as its card lists them: simplified and traditional headwords, surnames in capitals, ü as u:.
TEST(EveryReading, AgreeWithTheCharactersEntries) {
  const DefinitionTable table = load_definitions(VELQUOR_DEFINITIONS_FILE);
  DefinedReadings every(table);
  for (const char32_t ch : std::u32string_view(U"行了长長重得地的着和不一女绿率乐樂曾单解朴区仇")) {
    SCOPED_TRACE(static_cast<unsigned>(ch));
    std::vector<std::u32string> expected;
    for (const Definition& d : define_word(table, std::u32string(1, ch))) {
      if (d.syllables.size() != 1) continue;
      const std::u32string raw = table_form(d.syllables[0]);
      if (raw.size() < 2 || raw.back() < U'1' || raw.back() > U'5') continue;
      if (std::find(expected.begin(), expected.end(), raw) == expected.end()) expected.push_back(raw);
    }
    EXPECT_FALSE(expected.empty());
    const std::span<const std::u32string> got = every.readings_of(ch);
    EXPECT_EQ(std::vector<std::u32string>(got.begin(), got.end()), expected);
    // Asked again, the same answer from what was kept.
    EXPECT_EQ(every.readings_of(ch).data(), got.data());
  }
  EXPECT_TRUE(every.readings_of(U'a').empty());
}

TEST(EveryReading, TableFormOfDictionarySyllables) {
  const std::pair<std::u32string_view, std::u32string_view> cases[] = {
      {U"xing2", U"xing2"}, {U"Xing2", U"xing2"}, {U"lu:e4", U"lve4"},
      {U"nu:3", U"nv3"},    {U"le5", U"le5"},     {U"", U""},
  };
  for (const auto& [cedict, table] : cases) EXPECT_EQ(table_form(cedict), table);
}

}  // namespace
}  // namespace velquor
