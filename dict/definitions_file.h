// SPDX-License-Identifier: MIT
// The definitions table's two forms and the one place that turns the first into the second: the
// committed text (data/definitions.txt, described in tools/mkdefinitions.py) and the binary file
// definitions.dat that the program maps (dict/definitions.h reads it).
//
// The binary form is a checked table (dict/checked_table.h: magic "VQDEFS01", format version 1,
// CRC-32, length) whose payload is laid out as follows, byte by byte. Numbers are little-endian;
// offsets count from the start of the payload.
//
//   offset 0   u32      entry_count
//   offset 4   u32      character_count
//   offset 8   u32      pool_bytes: length of the text pool
//   offset 12  u32      0 (reserved)
//   offset 16           entries: entry_count x {u32 offset, u32 length, u32 usage}; offset and
//                       length give the entry's record in the pool: its fields simplified,
//                       traditional, pinyin, senses, classifiers, variants as in the text, UTF-8,
//                       separated by a tab. Entries lie in the text's order, so the simplified
//                       headwords are sorted (code point order, which is UTF-8 byte order).
//   then                traditional index: entry_count x u32, the entries ordered by traditional
//                       headword (then by entry number).
//   then                characters: character_count x {u32 code point, u32 radical, i32 strokes
//                       beyond the radical, u32 total strokes (0: unknown)}, by code point.
//   then                pool: pool_bytes of UTF-8, the end of the payload.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "checked_table.h"
#include "definitions.h"

namespace velquor {

struct DefinitionText {
  std::string simplified, traditional, pinyin, senses, classifiers, variants;  // UTF-8
  std::uint32_t usage = 0;
};

struct CharacterText {
  char32_t character = 0;
  CharacterBuild build;
};

struct DefinitionSource {
  std::vector<DefinitionText> entries;  // sorted as the text sorts them
  std::vector<CharacterText> characters;
};

inline constexpr TableKind kDefinitionsKind{"VQDEFS01", 1, "definitions table"};
inline constexpr std::size_t kDefinitionsCountsSize = 16;  // the counts at the payload's start

// Reads the text form. Throws DataFileError naming path and the line when a line is malformed,
// a field is not valid UTF-8, or the entries or characters are out of order.
DefinitionSource parse_definitions_text(const std::string& path, std::string_view text);

// The binary form of source, as laid out above, sealed in its checked table. The entries must be
// sorted by simplified headword (parse_definitions_text checks it; tests build small sources by
// hand). Throws std::invalid_argument when a field holds a tab, which the record cannot carry.
std::string definitions_bytes(const DefinitionSource& source);

}  // namespace velquor
