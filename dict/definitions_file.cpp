// SPDX-License-Identifier: MIT
#include "definitions_file.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <numeric>
#include <stdexcept>

#include "readin.h"
#include "utf8_text.h"

namespace velquor {

namespace {

// Keeps every field, empty ones included: "a\t\tb" gives "a", "" and "b", and an empty line gives
// one empty field, so an empty line among the entries fails the count of seven.
std::vector<std::string_view> split(std::string_view line, char sep) {
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    const std::size_t end = line.find(sep, start);
    fields.push_back(line.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return fields;
    start = end + 1;
  }
}

template <typename Number>
bool parse_number(std::string_view text, Number& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be read as one number, so "12x", an empty text and a value too large for
  // Number all give false.
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// One character of a line, or 0 when the field is not exactly one.
char32_t one_character(std::string_view field) {
  const std::u32string text = utf8_to_text(field);
  return text.size() == 1 ? text[0] : 0;
}

// Writes four bytes, least significant first, so 0x01020304 becomes 04 03 02 01, the little-endian
// order of the layout.
void put_u32(std::string& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>(v >> shift & 0xFF));
}

}  // namespace

// Reads line by line through sections that can only come as header, [entries], [characters]; a
// marker out of that order is read as an ordinary line of its section and rejected there.
DefinitionSource parse_definitions_text(const std::string& path, std::string_view text) {
  DefinitionSource source;
  enum class Section { Header, Entries, Characters } section = Section::Header;
  std::size_t number = 0;
  // Captures number by reference, so each error names the line being read.
  const auto fail = [&](const std::string& reason) {
    throw DataFileError(path, "line " + std::to_string(number) + ": " + reason);
  };
  // A final line feed ends the text without adding an empty line, and a last line without one is
  // still read.
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++number;
    if (valid_utf8_length(line) != line.size()) fail("is not valid UTF-8");
    if (line == "[entries]" && section == Section::Header) {
      section = Section::Entries;
    } else if (line == "[characters]" && section == Section::Entries) {
      section = Section::Characters;
    } else if (section == Section::Header) {
      // Blank lines and # comments are allowed only here; after [entries] every line must carry
      // its fields.
      if (!line.starts_with('#') && !line.empty()) fail("expected a comment or [entries]");
    } else if (section == Section::Entries) {
      const std::vector<std::string_view> f = split(line, '\t');
      if (f.size() != 7)
        fail("an entry has 7 fields separated by tabs, this line " + std::to_string(f.size()));
      // The fourth field is the usage, which is parsed into e.usage below rather than copied, so
      // senses, classifiers and variants take f[4] to f[6].
      DefinitionText e{std::string(f[0]),
                       std::string(f[1]),
                       std::string(f[2]),
                       std::string(f[4]),
                       std::string(f[5]),
                       std::string(f[6]),
                       0};
      if (e.simplified.empty() || e.traditional.empty() || e.pinyin.empty() || e.senses.empty())
        fail("an entry needs its headwords, pinyin and senses");
      if (!parse_number(f[3], e.usage)) fail("the usage '" + std::string(f[3]) + "' is no number");
      // UTF-8 byte order is code point order; equal headwords pass, and only a decrease fails.
      if (!source.entries.empty() && e.simplified < source.entries.back().simplified)
        fail("entries out of order: " + e.simplified + " after " + source.entries.back().simplified);
      source.entries.push_back(std::move(e));
    } else {
      const std::vector<std::string_view> f = split(line, '\t');
      if (f.size() != 4)
        fail("a character has 4 fields separated by tabs, this line " + std::to_string(f.size()));
      CharacterText c;
      c.character = one_character(f[0]);
      c.build.radical = one_character(f[1]);
      if (c.character == 0 || c.build.radical == 0)
        fail("the character and its radical are one character each");
      if (!parse_number(f[2], c.build.residual_strokes)) fail("the residual strokes are no number");
      // The total strokes may be left empty, and then they are not parsed.
      if (!f[3].empty() && !parse_number(f[3], c.build.total_strokes)) fail("the strokes are no number");
      // Unlike the entries, characters must strictly increase, so a character listed twice fails.
      if (!source.characters.empty() && c.character <= source.characters.back().character)
        fail("characters out of order or twice");
      source.characters.push_back(c);
    }
  }
  // A text that stops before [characters] fails even when it holds entries; an empty characters
  // section passes.
  if (section != Section::Characters) throw DataFileError(path, "has no [entries] and [characters] sections");
  return source;
}

// Writes each entry's record to the pool and its offset, length and usage to entries in one pass.
// It then assembles the counts, entries, traditional index, characters and pool in layout order.
std::string definitions_bytes(const DefinitionSource& source) {
  const auto count = static_cast<std::uint32_t>(source.entries.size());
  std::string pool, entries;
  for (const DefinitionText& e : source.entries) {
    // Offset and length cover the six fields joined by five tabs: fields "a", "b", "c", "d", "",
    // "" become a\tb\tc\td\t\t, which is 9 bytes.
    const auto offset = static_cast<std::uint32_t>(pool.size());
    for (const std::string* field :
         {&e.simplified, &e.traditional, &e.pinyin, &e.senses, &e.classifiers, &e.variants}) {
      // A tab inside a field would move the fields after it: the record would say something else.
      if (field->find('\t') != std::string::npos) {
        throw std::invalid_argument("a field of the entry " + e.simplified + " holds a tab");
      }
      pool += *field;
      pool.push_back('\t');
    }
    // Drops the tab after the last field; the pool cannot be empty here, since six tabs were just
    // added.
    pool.pop_back();
    put_u32(entries, offset);
    put_u32(entries, static_cast<std::uint32_t>(pool.size()) - offset);
    put_u32(entries, e.usage);
  }
  std::vector<std::uint32_t> by_traditional(count);
  std::iota(by_traditional.begin(), by_traditional.end(), 0u);
  // stable_sort keeps entry order among equal traditional headwords, so entries 0 "b", 1 "a", 2
  // "a" give the index 1, 2, 0.
  std::stable_sort(by_traditional.begin(), by_traditional.end(), [&](std::uint32_t a, std::uint32_t b) {
    return source.entries[a].traditional < source.entries[b].traditional;
  });
  std::string out;
  put_u32(out, count);
  put_u32(out, static_cast<std::uint32_t>(source.characters.size()));
  put_u32(out, static_cast<std::uint32_t>(pool.size()));
  put_u32(out, 0);
  out += entries;
  for (std::uint32_t i : by_traditional) put_u32(out, i);
  for (const CharacterText& c : source.characters) {
    put_u32(out, c.character);
    put_u32(out, c.build.radical);
    // A negative residual count is written as its two's complement bits, which a reader taking the
    // value as i32 gets back.
    put_u32(out, static_cast<std::uint32_t>(c.build.residual_strokes));
    put_u32(out, c.build.total_strokes);
  }
  out += pool;
  return seal_table(kDefinitionsKind, out);
}

}  // namespace velquor
