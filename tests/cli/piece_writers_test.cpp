// SPDX-License-Identifier: MIT
// The writers of pinyin shown piece by piece (JSON Lines, ruby, readings over the characters), fed
// hand-made pieces; what JSON and ruby print is read back by a strict parser.
#include "cli/piece_writers.h"

#include <gtest/gtest.h>
#include <utf8proc.h>

#include <cstdint>
#include <deque>
#include <string>
#include <type_traits>
#include <vector>

#include "cli/json.h"
#include "cli/json_writer.h"
#include "cli/options.h"
#include "cli/ruby_writer.h"
#include "cli/terminal_width.h"
#include "cli/two_line_writer.h"
#include "cli/utf8.h"
#include "dict/utf8_text.h"
#include "tests/support/html_tokens.h"
#include "tests/support/json_check.h"

namespace velquor {
namespace {

using namespace std::string_literals;
using cli::JsonLinesWriter;
using cli::RubyWriter;
using cli::TwoLineWriter;
using test::HtmlToken;
using test::JsonValue;

// The lists a piece's readings point to, kept for the whole run as the styling stage keeps its own.
std::span<const std::u32string> kept_readings(std::vector<std::u32string> readings) {
  // ReadPiece::readings only views its list, so every list must live at least as long as the
  // pieces that point to it. Adding to a deque's end never moves its elements, so earlier spans
  // stay valid, and nothing is ever removed for the whole run.
  static std::deque<std::vector<std::u32string>> kept;
  return kept.emplace_back(std::move(readings));
}

// Makes a converted piece: raw and reading both get the given reading, and the list of readings is
// empty unless one is passed.
ReadPiece read(std::u32string text, std::u32string reading, std::vector<std::u32string> readings = {}) {
  ReadPiece p;
  p.text = std::move(text);
  p.raw = p.reading = std::move(reading);
  p.readings = kept_readings(std::move(readings));
  p.converted = true;
  return p;
}

// Makes a piece that carries only its text. Every other field keeps the value ReadPiece starts
// with, and the JSON cases expect such a piece to be written as not converted.
ReadPiece other(std::u32string text) {
  ReadPiece p;
  p.text = std::move(text);
  return p;
}

// A text as the stages give it: its pieces, in one or more calls to put.
using Text = std::vector<std::vector<ReadPiece>>;

// What a writer prints for texts, each text's answer followed by the line end the caller writes,
// as standard output carries it (UTF-8).
template <typename Writer, typename... Args>
std::string written(const std::vector<Text>& texts, Args... args) {
  // Each text's parts go to put one call each, then end_text, then the '\n' the caller would add.
  // end_output comes once after all texts; it is what closes a ruby page with "</html>".
  std::string out;
  // The JSON writer writes UTF-8 itself; the others write code points.
  const auto make = [&] {
    // if constexpr builds only the constructor that matches the writer, because the two sinks take
    // different string types.
    if constexpr (std::is_same_v<Writer, JsonLinesWriter>) {
      return Writer([&out](std::string_view s) { out += s; }, args...);
    } else {
      // Code points are turned into UTF-8 here, so every writer's output can be compared as one
      // byte string.
      return Writer([&out](std::u32string_view s) { cli::append_utf8(s, out); }, args...);
    }
  };
  Writer writer = make();
  for (const Text& text : texts) {
    for (const std::vector<ReadPiece>& part : text) writer.put(part);
    writer.end_text();
    out += "\n";
  }
  writer.end_output();
  return out;
}

// Texts that break careless writers: markup, quotes and backslashes, control characters, the line
// and paragraph separators JavaScript reads as line ends, lone combining marks, code points UTF-8
// cannot carry, characters outside the BMP.
const std::u32string kHostile[] = {
    U"<script>alert('x')</script>",
    U"\"quoted\" and \\back\\slashed\\",
    U"tab\there, nul\0 and escape\x1b[31m"s,
    U"del\x7f and c1\x85\x9f",
    U"line\u2028paragraph\u2029end",
    U"\u0301 a lone acute, then \u0308\u0308",
    std::u32string{U'a', 0xD800, U'b', 0xDFFF, 0x110000, U'c'},
    U"😀 𠀀 &amp; &lt; ]]> -->",
    U"",
};

// The text a writer was given, as its output can show it: what UTF-8 cannot carry as U+FFFD.
std::string as_utf8(std::u32string_view text) { return text_to_utf8(text); }

// The hostile texts cut into pieces: each code point its own piece, every other one converted with
// a reading that is itself hostile.
std::vector<ReadPiece> hostile_pieces(std::u32string_view text) {
  // Each code point becomes its own piece. Odd positions are converted, with the reading "<rt>\""
  // + the character + "\\" and the readings list {character, "&"}; even positions are left
  // unconverted. For "ab", 'a' is plain and 'b' is read.
  std::vector<ReadPiece> pieces;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::u32string one(1, text[i]);
    pieces.push_back(i % 2 ? read(one, U"<rt>\"" + one + U"\\", {one, U"&"}) : other(one));
  }
  return pieces;
}

TEST(JsonString, EscapesWhatJsonAndJavaScriptRequire) {
  const struct {
    std::u32string text;
    std::string literal;
  } cases[] = {
      {U"", "\"\""},
      {U"银行", "\"银行\""},
      {U"a\"b\\c/d", "\"a\\\"b\\\\c/d\""},
      {U"\n\r\t\b\f", "\"\\n\\r\\t\\b\\f\""},
      {std::u32string(1, U'\0') + U"\x01\x1f", "\"\\u0000\\u0001\\u001f\""},
      {U"\x7f\x85", "\"\x7f\xc2\x85\""},  // JSON takes DEL and C1 as they are
      {U"\u2028\u2029", "\"\\u2028\\u2029\""},
      {std::u32string{0xD800, 0x110000}, "\"\\ufffd\\ufffd\""},
      {U"😀", "\"😀\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.literal);
    EXPECT_EQ(cli::json_string(c.text), c.literal);
    // Parsing the literal back must give the text's UTF-8, where a code point UTF-8 cannot carry
    // reads back as U+FFFD.
    EXPECT_EQ(test::parse_json(c.literal).text, as_utf8(c.text));
  }
}

// One object per text. The "readings" member appears only when a piece has a list of readings, an
// unconverted piece has no "reading" member, and an empty text still writes a document with
// "pieces":[].
TEST(JsonLinesWriter, WritesOneDocumentPerText) {
  const struct {
    const char* name;
    std::vector<Text> texts;
    std::string out;
  } cases[] = {
      {"converted pieces",
       {{{read(U"银", U"yín"), read(U"行", U"háng")}}},
       R"({"text":"银行","pieces":[{"text":"银","reading":"yín","converted":true},)"
       R"({"text":"行","reading":"háng","converted":true}]})"
       "\n"},
      {"a piece not converted has no reading",
       {{{read(U"你", U"ni"), other(U"，")}}},
       R"({"text":"你，","pieces":[{"text":"你","reading":"ni","converted":true},)"
       R"({"text":"，","converted":false}]})"
       "\n"},
      {"every reading, the one in context first",
       {{{read(U"行", U"xing", {U"xing", U"hang"}), other(U"iPhone")}}},
       R"({"text":"行iPhone","pieces":[{"text":"行","reading":"xing","readings":["xing","hang"],"converted":true},)"
       R"({"text":"iPhone","converted":false}]})"
       "\n"},
      {"a text given in several puts is one document",
       {{{read(U"你", U"ni")}, {}, {read(U"好", U"hao")}}},
       R"({"text":"你好","pieces":[{"text":"你","reading":"ni","converted":true},)"
       R"({"text":"好","reading":"hao","converted":true}]})"
       "\n"},
      {"texts one after another, an empty one among them",
       {{{read(U"一", U"yi")}}, {}, {{other(U"\"")}}},
       "{\"text\":\"一\",\"pieces\":[{\"text\":\"一\",\"reading\":\"yi\",\"converted\":true}]}\n"
       "{\"text\":\"\",\"pieces\":[]}\n"
       "{\"text\":\"\\\"\",\"pieces\":[{\"text\":\"\\\"\",\"converted\":false}]}\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(written<JsonLinesWriter>(c.texts), c.out);
  }
}

// The writer keeps the whole document until end_text, so a text that is cut short leaves no
// half-written JSON in the output.
TEST(JsonLinesWriter, HoldsTheDocumentUntilTheTextEnds) {
  std::string out;
  JsonLinesWriter writer([&out](std::string_view s) { out += s; });
  const ReadPiece piece = read(U"你", U"ni");
  // A span over this single piece.
  writer.put({&piece, 1});
  EXPECT_EQ(out, "");  // a text that stops here leaves nothing half written
  writer.end_text();
  EXPECT_EQ(test::parse_json(out).member("text")->text, "你");
}

// Reads a JSON line back: the text, each piece's text, reading and readings, as the writer was
// given them.
void expect_json_says(const std::string& line, const std::vector<ReadPiece>& pieces) {
  const JsonValue doc = test::parse_json(line);
  ASSERT_EQ(doc.kind, JsonValue::Kind::Object);
  ASSERT_NE(doc.member("pieces"), nullptr);
  const std::vector<JsonValue>& read_back = doc.member("pieces")->items;
  ASSERT_EQ(read_back.size(), pieces.size());
  std::u32string text;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const ReadPiece& p = pieces[i];
    const JsonValue& q = read_back[i];
    text += p.text;
    EXPECT_EQ(q.member("text")->text, as_utf8(p.text));
    EXPECT_EQ(q.member("converted")->boolean, p.converted);
    // A "reading" member must be present exactly when the piece was converted.
    EXPECT_EQ(q.member("reading") != nullptr, p.converted);
    if (!p.converted) continue;
    EXPECT_EQ(q.member("reading")->text, as_utf8(p.reading));
    // Every converted piece passed in here must carry a list of readings, because the "readings"
    // member is read without a null check. The hostile pieces and 行 all have one.
    ASSERT_EQ(q.member("readings")->items.size(), p.readings.size());
    for (std::size_t r = 0; r < p.readings.size(); ++r) {
      EXPECT_EQ(q.member("readings")->items[r].text, as_utf8(p.readings[r]));
    }
  }
  // The document's "text" is the concatenation of all piece texts, in order.
  EXPECT_EQ(doc.member("text")->text, as_utf8(text));
}

// A text of many pieces, given one piece a put or all at once, makes the same document, which
// reads back as what the writer was given: the writer's buffers grow many times over such a text.
TEST(JsonLinesWriter, LongTextsInAnyPuts) {
  // Rounds repeat until there are at least 20000 pieces. Each round adds all the hostile pieces,
  // then 行 with a reading of U+2028, then an unconverted run of round % 300 copies of 长, so the
  // run lengths climb from 0 to 299 and then start again.
  std::vector<ReadPiece> pieces;
  for (int round = 0; pieces.size() < 20000; ++round) {
    for (const std::u32string& text : kHostile) {
      for (const ReadPiece& p : hostile_pieces(text)) pieces.push_back(p);
    }
    pieces.push_back(read(U"行", U"xíng", {U"xíng", U"háng", U"\u2028"}));
    pieces.push_back(other(std::u32string(static_cast<std::size_t>(round % 300), U'长')));
  }
  Text one_by_one;
  // The same pieces again, but one piece per put, to compare with a single put holding all of
  // them.
  for (const ReadPiece& p : pieces) one_by_one.push_back({p});
  const std::string whole = written<JsonLinesWriter>({Text{pieces}});
  EXPECT_EQ(written<JsonLinesWriter>({one_by_one}), whole);
  ASSERT_EQ(whole.back(), '\n');
  // The trailing '\n' is dropped before parsing, since the parser treats the text as one JSON
  // value.
  expect_json_says(whole.substr(0, whole.size() - 1), pieces);
}

TEST(JsonLinesWriter, HostileTextsParseAndSayWhatTheyWereGiven) {
  for (const std::u32string& text : kHostile) {
    SCOPED_TRACE(as_utf8(text));
    const std::vector<ReadPiece> pieces = hostile_pieces(text);
    const std::string out = written<JsonLinesWriter>({Text{pieces}});
    // The only newline is the last byte, so nothing in the text broke the document across lines.
    ASSERT_EQ(out.find('\n'), out.size() - 1);  // one line, whatever the text holds
    EXPECT_EQ(out.find("\u2028"), std::string::npos);
    EXPECT_EQ(out.find("\u2029"), std::string::npos);
    expect_json_says(out.substr(0, out.size() - 1), pieces);
  }
}

// The round trips above are only as strict as this checker, so it must reject trailing commas,
// duplicate keys, raw newlines in strings, unknown escapes, lone surrogates, leading zeros, bad
// UTF-8, single quotes and a second value.
TEST(JsonCheck, RefusesWhatIsNotStrictJson) {
  const char* const refused[] = {
      "",         "{",           "{\"a\":1,}",  "[1,]",         "{\"a\":1,\"a\":2}",
      "\"a\nb\"", "\"\\x\"",     "\"\\ud800\"", "\"\\udc00x\"", "01",
      "1.",       "-",           "tru",         "[] []",        "\"\xff\"",
      "{'a':1}",  "[\"\\u12\"]", "\"unclosed",
  };
  for (const char* text : refused) {
    SCOPED_TRACE(text);
    EXPECT_THROW(test::parse_json(text), test::JsonError);
  }
  // A surrogate pair in a key decodes to one character, 😀, and the whitespace around the value is
  // accepted.
  EXPECT_EQ(test::parse_json(" [1, -0.5e+3, true, null, {\"\\ud83d\\ude00\": \"\\/\"}] ").items[4].keys[0],
            "😀");
}

// The text a ruby line shows, read back from its tokens: the characters, and each reading in
// brackets after its character.
std::string shown(const std::vector<HtmlToken>& tokens) {
  // Tags other than rt leave no trace, so a reading shows as "[reading]" right after its
  // character.
  std::string out;
  for (const HtmlToken& t : tokens) {
    if (t.kind == HtmlToken::Kind::StartTag && t.name == "rt") out += "[";
    if (t.kind == HtmlToken::Kind::EndTag && t.name == "rt") out += "]";
    if (t.kind == HtmlToken::Kind::Text) out += t.text;
  }
  return out;
}

// false asks for plain lines, one per text, rather than a page. Text outside ruby is escaped,
// including ' as &#39;, and controls other than tab become U+FFFD.
TEST(RubyWriter, AnnotatesEachConvertedPiece) {
  const struct {
    const char* name;
    std::vector<Text> texts;
    std::string out;
  } cases[] = {
      {"converted pieces",
       {{{read(U"汉", U"hàn"), read(U"字", U"zì")}}},
       "<ruby>汉<rt>hàn</rt></ruby><ruby>字<rt>zì</rt></ruby>\n"},
      {"text between is HTML text",
       {{{other(U"<b>&"), read(U"好", U"hǎo"), other(U"'\"")}}},
       "&lt;b&gt;&amp;<ruby>好<rt>hǎo</rt></ruby>&#39;&quot;\n"},
      {"control characters show as the replacement character",
       {{{other(U"a\x01\x7f\x85\tb")}}},
       "a\uFFFD\uFFFD\uFFFD\tb\n"},
      {"one line per text",
       {{{read(U"一", U"yī")}}, {}, {{other(U"x")}, {other(U"y")}}},
       "<ruby>一<rt>yī</rt></ruby>\n\nxy\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(written<RubyWriter>(c.texts, false), c.out);
  }
}

TEST(RubyWriter, HostileTextsStayText) {
  for (const std::u32string& text : kHostile) {
    SCOPED_TRACE(as_utf8(text));
    const std::vector<ReadPiece> pieces = hostile_pieces(text);
    const std::string out = written<RubyWriter>({Text{pieces}}, false);
    std::vector<HtmlToken> tokens;
    // The output must tokenize and nest correctly even though the readings contain "<rt>".
    ASSERT_NO_THROW(tokens = test::tokenize_html(out));
    ASSERT_NO_THROW(test::check_nesting(tokens));
    for (const HtmlToken& t : tokens) {
      if (t.kind == HtmlToken::Kind::StartTag) {
        // The only start tags are the writer's own, so no markup from a text or a reading got
        // through as markup.
        EXPECT_TRUE(t.name == "ruby" || t.name == "rt") << t.name;
      }
    }
    std::u32string expected;
    for (const ReadPiece& p : pieces) {
      expected += p.text;
      if (p.converted) expected += U"[" + p.reading + U"]";
    }
    // Controls but tab show as U+FFFD.
    for (char32_t& c : expected) {
      // The rule the writer applies: below space except tab, plus DEL and C1, each become U+FFFD.
      // It applies to texts and readings alike.
      if ((c < 0x20 && c != U'\t') || (c >= 0x7F && c <= 0x9F)) c = 0xFFFD;
    }
    EXPECT_EQ(shown(tokens), as_utf8(expected) + "\n");
  }
}

// true gives one HTML document. It must open with a doctype and have an html tag whose only
// attribute is lang="zh", a meta charset of utf-8, a title, and a style with "@media print". Each
// text becomes one p, even with no texts, and the output ends with the eight bytes "</html>\n".
TEST(RubyWriter, PageIsOneDocumentWithAParagraphPerText) {
  const struct {
    const char* name;
    std::vector<Text> texts;
    std::vector<std::string> paragraphs;
  } cases[] = {
      {"no text at all", {}, {}},
      {"two texts, the second empty", {{{read(U"汉", U"hàn")}}, {}}, {"汉[hàn]", ""}},
      {"a text in several puts, markup in it", {{{other(U"</p>")}, {read(U"字", U"zì")}}}, {"</p>字[zì]"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string out = written<RubyWriter>(c.texts, true);
    std::vector<HtmlToken> tokens;
    ASSERT_NO_THROW(tokens = test::tokenize_html(out));
    ASSERT_NO_THROW(test::check_nesting(tokens));
    ASSERT_FALSE(tokens.empty());
    EXPECT_EQ(tokens.front().kind, HtmlToken::Kind::Doctype);
    std::vector<std::string> paragraphs;
    std::vector<HtmlToken> paragraph;
    bool in_p = false, lang_zh = false, charset = false, title = false, print_style = false;
    for (const HtmlToken& t : tokens) {
      if (t.kind == HtmlToken::Kind::StartTag && t.name == "html") {
        lang_zh =
            t.attributes.size() == 1 && t.attributes[0] == std::pair<std::string, std::string>("lang", "zh");
      }
      if (t.kind == HtmlToken::Kind::StartTag && t.name == "meta") {
        charset = t.attributes.size() == 1 && t.attributes[0].first == "charset" &&
                  t.attributes[0].second == "utf-8";
      }
      if (t.kind == HtmlToken::Kind::StartTag && t.name == "title") title = true;
      if (t.kind == HtmlToken::Kind::Text && t.text.find("@media print") != std::string::npos)
        print_style = true;
      // Tokens between <p> and </p> are collected and read back with shown.
      if (t.kind == HtmlToken::Kind::StartTag && t.name == "p") {
        in_p = true;
        paragraph.clear();
      } else if (t.kind == HtmlToken::Kind::EndTag && t.name == "p") {
        in_p = false;
        paragraphs.push_back(shown(paragraph));
      } else if (in_p) {
        paragraph.push_back(t);
      }
    }
    EXPECT_TRUE(lang_zh && charset && title && print_style);
    EXPECT_EQ(paragraphs, c.paragraphs);
    EXPECT_EQ(out.substr(out.size() - 8), "</html>\n");
  }
}

// Wide and fullwidth characters count 2 columns, combining marks and the zero-width space count 0,
// and ˇ counts 1, so ㄏㄠˇ is 2+2+1 = 5.
TEST(DisplayWidth, CountsTerminalColumns) {
  const struct {
    std::u32string text;
    std::size_t width;
  } cases[] = {
      {U"", 0},        {U"hao", 3},    {U"hǎo", 3},   {U"你好", 4},   {U"，", 2}, {U"ｎｉ", 4},
      {U"e\u0301", 1}, {U"\u0301", 0}, {U"ㄏㄠˇ", 5}, {U"\u200b", 0}, {U"𠀀", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(as_utf8(c.text));
    EXPECT_EQ(cli::display_width(c.text), c.width);
  }
}

// The widths of the Basic Multilingual Plane come from a table made once from utf8proc, those past
// it from utf8proc itself: every code point, on both sides of the table's end, has the width
// utf8proc gives it (none for what it counts below zero), and one past Unicode that of U+FFFD.
TEST(DisplayWidth, EveryCodePointAsUtf8procCountsIt) {
  std::u32string all;
  std::size_t total = 0;
  int wrong = 0;
  // The loop checks every code point up to one past U+10FFFF and stops after 10 mismatches. A
  // width below zero is expected to count as 0, and 0x110000 is expected to count as 1.
  for (char32_t c = 0; c <= 0x110000 && wrong < 10; ++c) {
    const int width = c > 0x10FFFF ? 1 : utf8proc_charwidth(static_cast<utf8proc_int32_t>(c));
    const std::size_t expected = width > 0 ? static_cast<std::size_t>(width) : 0;
    const std::size_t got = cli::display_width(std::u32string_view(&c, 1));
    if (got != expected) {
      ADD_FAILURE() << "U+" << std::hex << static_cast<std::uint32_t>(c) << ": " << got << ", not "
                    << expected;
      ++wrong;
    }
    all.push_back(c);
    total += expected;
  }
  // The width of all code points together must equal the sum of the single widths, so the width of
  // a text adds up its code points.
  EXPECT_EQ(cli::display_width(all), total);
}

// Each column is as wide as the wider of its reading and its character, and columns are one blank
// apart. For the width of 12: wǒ/我 2, men/们 3, qù/去 2, yín/银 3 gives 2+1+3+1+2 = 9, adding yín
// reaches 13, so yín starts a new pair. The expected rows keep leading blanks but end without
// trailing ones.
TEST(TwoLineWriter, AlignsReadingsOverCharacters) {
  const struct {
    const char* name;
    std::vector<Text> texts;
    std::size_t width;
    std::string out;
  } cases[] = {
      {"each column as wide as the wider of reading and character",
       {{{read(U"你", U"nǐ"), read(U"好", U"hǎo")}}},
       80,
       "nǐ hǎo\n"
       "你 好\n"},
      {"a reading narrower than its character",
       {{{read(U"一", U"a"), read(U"二", U"bc")}}},
       80,
       "a  bc\n一 二\n"},
      {"text not converted has blanks above, one column however many pieces",
       {{{read(U"你", U"nǐ"), other(U"，"), other(U"iPhone"), read(U"机", U"jī")}}},
       80,
       "nǐ          jī\n"
       "你 ，iPhone 机\n"},
      {"a combining mark takes no column",
       {{{other(U"e\u0301"), read(U"好", U"hǎo")}}},
       80,
       "  hǎo\ne\u0301 好\n"},
      {"wrapped at the width into pairs of lines",
       {{{read(U"我", U"wǒ"), read(U"们", U"men"), read(U"去", U"qù"), read(U"银", U"yín"),
          read(U"行", U"háng")}}},
       12,
       "wǒ men qù\n"
       "我 们  去\n"
       "yín háng\n"
       "银  行\n"},
      {"text not converted wraps within itself, a new row not starting with blanks",
       {{{read(U"你", U"nǐ"), other(U"abc defgh")}}},
       6,
       "nǐ\n你 abc\n\ndefgh\n"},
      {"a column wider than the width stands alone",
       {{{read(U"一", U"yī"), read(U"双", U"shuāng")}}},
       4,
       "yī\n一\nshuāng\n双\n"},
      {"control characters are blanks", {{{other(U"a\tb\x1b")}}}, 80, "\na b\n"},
      {"texts one after another, an empty one gives an empty pair",
       {{{read(U"一", U"yī")}}, {}, {{read(U"二", U"èr")}}},
       80,
       "yī\n一\n\n\nèr\n二\n"},
      {"pieces of one text in several puts",
       {{{read(U"你", U"nǐ")}, {read(U"好", U"hǎo")}}},
       80,
       "nǐ hǎo\n你 好\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(written<TwoLineWriter>(c.texts, c.width), c.out);
  }
}

// Every row's display width must stay within the width, and the character rows, read without
// blanks, must give back the whole text. ASCII, ， and 。 are left unconverted; every other
// character is read as "xyz".
TEST(TwoLineWriter, NoRowWiderThanTheWidth) {
  // Every column narrower than the width: no line passes it, and the rows give back the text.
  const std::u32string text = U"我们去银行，取了2024年的钱。然后去了iPhone店。我们去银行，取了钱。";
  std::vector<ReadPiece> pieces;
  for (char32_t c : text) {
    const std::u32string one(1, c);
    pieces.push_back(c < 0x80 || c == U'，' || c == U'。' ? other(one) : read(one, U"xyz"));
  }
  for (std::size_t width : {5u, 7u, 10u, 33u}) {
    SCOPED_TRACE(width);
    const std::string out = written<TwoLineWriter>({Text{pieces}}, width);
    std::u32string lines;
    ASSERT_FALSE(cli::decode_utf8(out, lines));
    std::u32string characters;
    std::size_t line_number = 0;
    // The lines are counted from 0, so the odd ones are the character rows under their readings.
    // Every text's output ends with '\n', which keeps the search in range.
    for (std::size_t start = 0, end; start < lines.size(); start = end + 1, ++line_number) {
      end = lines.find(U'\n', start);
      const std::u32string_view line = std::u32string_view(lines).substr(start, end - start);
      EXPECT_LE(cli::display_width(line), width) << as_utf8(line);
      if (line_number % 2 == 1) {
        for (char32_t c : line) {
          if (c != U' ') characters.push_back(c);
        }
      }
    }
    std::u32string expected = text;
    std::erase(expected, U' ');
    EXPECT_EQ(characters, expected);
  }
}

// Off a terminal the width is always 80. On one, a COLUMNS value that is a positive number and not
// too large wins, then a nonzero window size, then 80. "12x", "0", "-5" and "9999999" all fall
// through.
TEST(TerminalWidth, ColumnsThenTheWindowThenEighty) {
  const struct {
    bool terminal;
    const char* columns;
    std::size_t window;
    std::size_t width;
  } cases[] = {
      {false, "120", 100, 80}, {true, "120", 100, 120}, {true, nullptr, 100, 100},
      {true, "", 100, 100},    {true, "0", 100, 100},   {true, "12x", 0, 80},
      {true, "-5", 60, 60},    {true, nullptr, 0, 80},  {true, "9999999", 0, 80},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.columns ? c.columns : "(unset)") + " " + std::to_string(c.window));
    EXPECT_EQ(cli::chosen_width(c.terminal, c.columns, c.window), c.width);
  }
}

// Only the start of each error message is compared, so anything the message adds after it does not
// matter. --width must go with --above and be from 1 to 999999.
TEST(PieceWriterOptions, PinyinTakesOneWriter) {
  const struct {
    std::vector<std::string> args;
    const char* error;  // empty: accepted
  } cases[] = {
      {{"pinyin", "--json"}, ""},
      {{"pinyin", "--ruby"}, ""},
      {{"pinyin", "--ruby-page"}, ""},
      {{"pinyin", "--above", "--width", "20"}, ""},
      {{"pinyin", "--above", "--width=1"}, ""},
      {{"define", "--json"}, ""},
      {{"pinyin", "--json", "--ruby"}, "--json and --ruby cannot go together"},
      {{"pinyin", "--ruby", "--ruby-page"}, "--ruby and --ruby-page cannot go together"},
      {{"pinyin", "--above", "--json"}, "--json and --above cannot go together"},
      {{"pinyin", "--width", "20"}, "--width goes with --above"},
      {{"pinyin", "--above", "--width", "0"},
       "--width needs a whole number of columns from 1 to 999999, not '0'"},
      {{"pinyin", "--above", "--width", "-3"},
       "--width needs a whole number of columns from 1 to 999999, not '-3'"},
      {{"strokes", "--ruby"}, "unknown option '--ruby' for strokes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[1]);
    if (*c.error == '\0') {
      EXPECT_NO_THROW(cli::parse_options(c.args));
      continue;
    }
    try {
      cli::parse_options(c.args);
      ADD_FAILURE() << "accepted";
    } catch (const cli::UsageError& e) {
      EXPECT_EQ(std::string(e.what()).substr(0, std::string(c.error).size()), c.error);
    }
  }
}

// make_piece_writer gives no writer when no writer option is set, and none for define even with
// --json. Both sinks append to one string, with the JSON bytes decoded from UTF-8, so all three
// writers can be compared alike.
TEST(PieceWriterOptions, EachOptionMakesItsWriter) {
  std::u32string out;
  const cli::Write write = [&out](std::u32string_view s) { out += s; };
  // Both go to the same output, as standard output takes both.
  const cli::WriteBytes write_bytes = [&out](std::string_view s) { out += utf8_to_text(s); };
  const ReadPiece piece = read(U"汉", U"hàn");
  const struct {
    std::vector<std::string> args;
    std::u32string out;  // after one text holding piece
  } cases[] = {
      {{"pinyin", "--json"},
       U"{\"text\":\"汉\",\"pieces\":[{\"text\":\"汉\",\"reading\":\"hàn\",\"converted\":true}]}"},
      {{"pinyin", "--ruby"}, U"<ruby>汉<rt>hàn</rt></ruby>"},
      {{"pinyin", "--above", "--width", "3"}, U"hàn\n汉"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[1]);
    out.clear();
    const std::unique_ptr<cli::PieceWriter> writer =
        cli::make_piece_writer(cli::parse_options(c.args), write, write_bytes);
    ASSERT_NE(writer, nullptr);
    writer->put({&piece, 1});
    writer->end_text();
    EXPECT_EQ(out, c.out);
  }
  // No writer option was set, so tone output goes on as plain text.
  EXPECT_EQ(cli::make_piece_writer(cli::parse_options({"pinyin", "--tones"}), write, write_bytes), nullptr);
  EXPECT_EQ(cli::make_piece_writer(cli::parse_options({"define", "--json"}), write, write_bytes), nullptr);
}

}  // namespace
}  // namespace velquor
