// SPDX-License-Identifier: MIT
// The meaning lookups over a definitions table made from the fuzz data by the one writer, then
// damaged in place by patches from the fuzz data, either sealed again (a faulty writer's table:
// the lookups must never read outside it) or not (a damaged file: the loader must refuse it).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "dict/definitions_file.h"
#include "dict/readin.h"
#include "dict/utf8_text.h"
#include "lookup/definitions.h"
#include "tests/support/damaged_table.h"

namespace {

// Headwords, pinyin, senses and references are made of these; "|" ends a field, "#" an entry.
const std::u32string kAlphabet = U"银行銀岸河个個bank ;()/[],|#XxYyingha1 25:u\t\u00FC\u01D0\U00020000";

std::u32string next_part(const unsigned char*& p, const unsigned char* end) {
  std::u32string part;
  for (; p < end && *p != 0xFF; ++p) part.push_back(kAlphabet[*p % kAlphabet.size()]);
  if (p < end) ++p;
  return part;
}

std::string next_bytes(const unsigned char*& p, const unsigned char* end) {
  std::string part;
  for (; p < end && *p != 0xFF; ++p) part.push_back(static_cast<char>(*p));
  if (p < end) ++p;
  return part;
}

std::vector<std::u32string> split(const std::u32string& text, char32_t sep) {
  std::vector<std::u32string> parts(1);
  for (char32_t c : text) {
    if (c == sep) {
      parts.emplace_back();
    } else {
      parts.back().push_back(c);
    }
  }
  return parts;
}

// Entries end at "#", their fields at "|": simplified, traditional, pinyin, senses, classifiers,
// variants; the usage grows with the entry's place. Entries are sorted by simplified headword,
// as the writer requires; each headword character gets a radical.
velquor::DefinitionSource source_of(const std::u32string& spec) {
  velquor::DefinitionSource source;
  for (const std::u32string& e : split(spec, U'#')) {
    std::vector<std::u32string> f = split(e, U'|');
    f.resize(6);
    velquor::DefinitionText t{velquor::text_to_utf8(f[0]),
                              velquor::text_to_utf8(f[1]),
                              velquor::text_to_utf8(f[2]),
                              velquor::text_to_utf8(f[3]),
                              velquor::text_to_utf8(f[4]),
                              velquor::text_to_utf8(f[5]),
                              static_cast<std::uint32_t>(7 * source.entries.size())};
    source.entries.push_back(std::move(t));
  }
  std::stable_sort(source.entries.begin(), source.entries.end(),
                   [](const auto& a, const auto& b) { return a.simplified < b.simplified; });
  for (char32_t c : std::u32string(U"个岸河行银")) source.characters.push_back({c, {c, -1, 6}});
  return source;
}

}  // namespace

// The data, cut at 0xFF bytes: the settings byte, the entries, the patches (4 bytes each: a
// 24-bit offset into the payload and the byte to write there), and the query.
extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned flags = data[0];
  const unsigned char* p = data + 1;
  const unsigned char* const end = data + size;
  const velquor::DefinitionSource source = source_of(next_part(p, end));
  const std::string patches = next_bytes(p, end);
  const std::u32string query = next_part(p, end);
  std::string sealed;
  try {
    sealed = velquor::definitions_bytes(source);
  } catch (const std::invalid_argument&) {
    return 0;  // a field with a tab, which no record can carry, refused by the writer
  }
  const bool seal_again = (flags & 1) != 0;
  const std::string file =
      velquor::testing::damaged_table(sealed, patches, seal_again, velquor::kDefinitionsKind);
  velquor::DefinitionTable table;
  try {
    table = velquor::parse_definitions("fuzz", file);
  } catch (const velquor::DataFileError&) {
    if (seal_again || file != sealed) return 0;  // a damaged file or a faulty writer's, refused
    std::fprintf(stderr, "an intact table was refused\n");
    std::abort();
  }
  if (!seal_again && file != sealed) {
    std::fprintf(stderr, "a changed table was accepted\n");
    std::abort();
  }
  const std::size_t limit = flags >> 4;
  for (const velquor::Definition& d : velquor::define_word(table, query)) (void)velquor::marked_reading(d);
  (void)velquor::words_containing(table, query, limit);
  (void)velquor::english_matches(table, query, limit);
  (void)velquor::pinyin_matches(table, query, limit);
  if (!query.empty()) (void)velquor::character_build(table, query[0]);
  // An intact table finds every entry under its simplified headword.
  if (!seal_again && file == sealed) {
    for (const velquor::DefinitionText& e : source.entries) {
      if (e.simplified.empty()) continue;
      const auto found = velquor::define_word(table, velquor::utf8_to_text(e.simplified));
      if (found.empty()) {
        std::fprintf(stderr, "an entry is not found under its headword\n");
        std::abort();
      }
    }
  }
  return 0;
}
