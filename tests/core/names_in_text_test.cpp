// SPDX-License-Identifier: MIT
// People's names in running text: the recogniser over a fixture of cues and words, the faults of
// a cues file, and sentences over the shipped tables, where a surname that begins a name is read
// as a surname and the words of the table keep their readings.
#include "lookup/names_in_text.h"

#include <gtest/gtest.h>

#include "dict/readin.h"
#include "dict/utf8_text.h"
#include "dict/words_writer.h"
#include "lookup/ftfindpy_words.h"
#include "tests/support/shipped_tables.h"

namespace velquor {

extern const std::string_view kNameCuesText;  // data/name-cues.txt, built in

namespace {

constexpr std::string_view kFixtureCues =
    "# a fixture\n"
    "surname\t曾\n"
    "surname\t单\n"
    "title\t先生\n"
    "after\t说\n"
    "before\t名叫\n"
    "before-surname\t姓\n"
    "given\t小贤明国\n"
    "no-name-after\t全\n"
    "rare-cost\t9000\n";

// 小明 is a word, so with no cue it is no given name; 明确 runs past 明; 藩 is rare.
WordTable fixture_words() {
  const std::vector<WordEntry> words = {
      {U"曾经", "ceng2jing1", 4000}, {U"小明", "xiao3ming2", 8000},  {U"明确", "ming2que4", 5000},
      {U"确", "que4", 6000},         {U"在", "zai4", 3000},          {U"国", "guo2", 5000},
      {U"藩", "fan1", 9500},         {U"先生", "xian1sheng1", 4000}, {U"先", "xian1", 5000},
      {U"生", "sheng1", 5000},       {U"说", "shuo1", 3000},
  };
  return parse_words("fixture", write_words_table(words, 10000));
}

TEST(NamesInText, NameAtTheSurname) {
  const NameCues cues = NameCues::parse("fixture.txt", kFixtureCues);
  const WordTable words = fixture_words();
  const struct {
    const char* why;
    std::u32string_view keys;
    std::size_t at;
    bool found;
    std::size_t given;
  } cases[] = {
      {"two given-name characters, no word", U"曾小贤", 0, true, 2},
      {"at the end of a sentence", U"我和曾小贤", 2, true, 2},
      {"a listed and a rare character, no cue", U"曾国藩", 0, false, 0},
      {"a listed and a rare character before a verb of saying", U"曾国藩说", 0, true, 2},
      {"a word of the table is no given name without a cue", U"曾小明", 0, false, 0},
      {"the same word before a verb of saying", U"曾小明说", 0, true, 2},
      {"a verb of saying after the surname alone", U"曾说", 0, false, 0},
      {"a title after the surname alone", U"曾先生", 0, true, 0},
      {"a title after a given name of one", U"曾明先生", 0, true, 1},
      {"a cue in front of a whole name", U"名叫曾明", 2, true, 1},
      {"a cue in front of the surname alone", U"姓曾", 1, true, 0},
      {"a cue in front of a whole name, not a surname alone", U"名叫曾", 2, false, 0},
      {"a word runs past the given name", U"曾明确说", 0, false, 0},
      {"no given-name character", U"曾在说", 0, false, 0},
      {"one given-name character and no cue", U"曾明", 0, false, 0},
      {"after a character that points at a thing", U"全单先生", 1, false, 0},
  };
  EXPECT_FALSE(cues.is_surname(U'王'));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    ASSERT_TRUE(cues.is_surname(c.keys[c.at]));
    const NameCues::Name name = cues.name_at(words, c.keys, c.at);
    EXPECT_EQ(name.found, c.found);
    EXPECT_EQ(name.given, c.given);
  }
}

TEST(NamesInText, FaultsOfACuesFile) {
  const struct {
    std::string_view text;
    std::string_view fault;
  } cases[] = {
      {"title\t先生\ncolour\t红\n", "line 2: unknown kind 'colour'"},
      {"title\n", "line 1: a line is its kind, a tab and its text"},
      {"title\t\n", "line 1: a line is its kind, a tab and its text"},
      {"surname\t张三\n", "line 1: '张三' is no one-character surname"},
      {"surname\t天\n", "line 1: '天' is no one-character surname"},
      {"# fine\nbefore\t一二三\n", "line 2: '一二三' is longer than the 2 characters looked at in front"},
      {"after\t一二三四\n", "line 1: '一二三四' is longer than the 3 characters looked at after"},
      {"given\tab\n", "line 1: 'ab' is not ideographs"},
      {"rare-cost\tten\n", "line 1: 'ten' is no number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      (void)NameCues::parse("cues.txt", c.text);
      ADD_FAILURE() << "no fault found";
    } catch (const DataFileError& e) {
      EXPECT_NE(std::string(e.what()).find("cues.txt"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
    }
  }
}

// The built-in cues are parsed at run time without reading the surnames: here they are checked
// against them, as a cues file of the user's would be.
TEST(NamesInText, BuiltInCuesNameBuiltInSurnames) {
  EXPECT_NO_THROW((void)NameCues::parse("data/name-cues.txt", kNameCuesText));
}

TEST(NamesInText, UncheckedSurnameCuesAreStillOneCharacterOfTheBasicPlane) {
  using Check = NameCues::SurnameCheck;
  EXPECT_NO_THROW((void)NameCues::parse("cues.txt", "surname\t天\n", Check::none));
  EXPECT_THROW((void)NameCues::parse("cues.txt", "surname\t张三\n", Check::none), DataFileError);
  EXPECT_THROW((void)NameCues::parse("cues.txt", "surname\t\U00020000\n", Check::none), DataFileError);
}

class ShippedNamesInText : public ::testing::Test {
 protected:
  const Tables* tables_ = &shipped_tables().tables;
  const WordTable* words_ = &shipped_tables().words;
  const PolyphoneModel* model_ = &shipped_tables().model;
};

// Each sentence read by words, whole and in blocks of every size from one code point (a piece
// length shorter than the sentences: the text is cut where it can be), and
// character by character, where no name is looked for (empty: not checked).
TEST_F(ShippedNamesInText, Sentences) {
  ConvertSettings marks;
  marks.marks = true;
  const struct {
    std::u32string_view text, by_words, by_characters;
  } cases[] = {
      // The polyphonic surnames, each beginning a name.
      {U"单老师今天没来", U"shàn lǎo shī jīn tiān méi lái", U"dān lǎo shī jīn tiān méi lái"},
      {U"我和曾小贤是同事", U"wǒ hé zēng xiǎo xián shì tóng shì", U"wǒ hé céng xiǎo xián shì tóng shì"},
      {U"解小明说他明天来", U"xiè xiǎo míng shuō tā míng tiān lái", U"jiě xiǎo míng shuō tā míng tiān lái"},
      {U"区先生住在广州", U"ōu xiān shēng zhù zài guǎng zhōu", U"qū xiān shēng zhù zài guǎng zhōu"},
      {U"名叫仇英", U"míng jiào qiú yīng", U"míng jiào chóu yīng"},
      {U"朴先生来自首尔", U"piáo xiān shēng lái zì shǒu ěr", U"pǔ xiān shēng lái zì shǒu ěr"},
      {U"记者查小欣报道", U"jì zhě zhā xiǎo xīn bào dào", U"jì zhě chá xiǎo xīn bào dào"},
      {U"肖女士明天到", U"xiāo nǚ shì míng tiān dào", U"xiào nǚ shì míng tiān dào"},
      {U"她姓覃", U"tā xìng qín", U"tā xìng tán"},
      {U"盖先生的剑", U"gě xiān shēng de jiàn", U"gài xiān shēng de jiàn"},
      {U"姓单的人", U"xìng shàn de rén", U""},
      {U"单小明老师", U"shàn xiǎo míng lǎo shī", U""},
      {U"曾国藩说", U"zēng guó fān shuō", U""},
      // A given name of one character before what a name is the subject of.
      {U"仇英是明代画家", U"qiú yīng shì míng dài huà jiā", U"chóu yīng shì míng dài huà jiā"},
      {U"曾巩等人", U"zēng gǒng děng rén", U""},
      // The split puts 曾 before 经理, a title: the manager Zēng.
      {U"曾经理说", U"zēng jīng lǐ shuō", U""},
      // A given name's character by its given-name reading.
      {U"曾兴说", U"zēng xīng shuō", U""},
      // Compound surnames, words of the table.
      {U"欧阳修是文学家", U"ōu yáng xiū shì wén xué jiā", U""},
      {U"司马光砸缸", U"sī mǎ guāng zá gāng", U""},
      {U"诸葛亮借东风", U"zhū gě liàng jiè dōng fēng", U""},
      {U"尉迟恭是唐朝大将", U"yù chí gōng shì táng cháo dà jiàng", U""},
      {U"单于率军南下", U"chán yú shuài jūn nán xià", U""},
      {U"长孙无忌", U"zhǎng sūn wú jì", U""},
      // The same characters in words and phrases, which keep their readings.
      {U"他曾经去过北京", U"tā céng jīng qù guò běi jīng", U""},
      {U"解放军来了", U"jiě fàng jūn lái le", U""},
      {U"我们单位很大", U"wǒ men dān wèi hěn dà", U""},
      {U"请查看说明", U"qǐng chá kàn shuō míng", U""},
      {U"这两个区别不大", U"zhè liǎng gè qū bié bù dà", U""},
      {U"她穿得很朴素", U"tā chuān de hěn pǔ sù", U""},
      {U"把盖子盖上", U"bǎ gài zi gài shàng", U""},
      {U"生肖", U"shēng xiào", U""},
      {U"报仇", U"bào chóu", U""},
      {U"他曾说过这句话", U"tā céng shuō guò zhè jù huà", U""},
      {U"他曾明确表示反对", U"tā céng míng què biǎo shì fǎn duì", U""},
      {U"全区同学都来了", U"quán qū tóng xué dōu lái le", U""},
      {U"他解鞍下马", U"tā jiě ān xià mǎ", U""},
      {U"他曾是老师", U"tā céng shì lǎo shī", U""},
      {U"曾被誉为", U"céng bèi yù wéi", U""},
      {U"她未解小明的话", U"tā wèi jiě xiǎo míng de huà", U""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(text_to_utf8(c.text));
    EXPECT_EQ(ftfindpy_words(*tables_, *words_, c.text, marks, model_), c.by_words);
    for (std::size_t block = 1; block <= c.text.size(); ++block) {
      WordsInPieces pieces(*tables_, *words_, marks, model_, 8);
      std::u32string out;
      for (std::size_t i = 0; i < c.text.size(); i += block) out += pieces.add(c.text.substr(i, block));
      out += pieces.finish();
      EXPECT_EQ(out, c.by_words) << "in blocks of " << block;
    }
    if (!c.by_characters.empty()) {
      EXPECT_EQ(ftfindpy(*tables_, c.text, marks), c.by_characters);
    }
  }
}

}  // namespace
}  // namespace velquor
