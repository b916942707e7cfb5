// SPDX-License-Identifier: MIT
// Pinyin matching on a pinyin table, a query and a text built from the fuzz data, against the
// plain reference: whether a text matches, and every match find gives, must agree.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "lookup/pinyin_match.h"
#include "tests/support/match_reference.h"

namespace {

// Table signs: heads, the letters and digits of readings, the signs from "0" to "z" that are no
// letters, and awkward heads (NUL, blanks). The text's astral ideograph lies beyond every head.
const std::u32string kTableSigns =
    U"北京重庆中华山长乐abcdeghijklmnoqrstuvwxyz12345AZ[`0\u00A0 " + std::u32string(1, U'\0');
// Query signs: what a query may hold, and a few it may not.
const std::u32string kQuerySigns = U"bjzhqcsxiangeuvlmowyBJZ '12345607ǐü-北";
// Text signs: the heads, a letter, a blank, an astral ideograph.
const std::u32string kTextSigns = U"北京重庆中华山长乐a \U00020000";

// The data is cut at 0xFF bytes into the table, the query and the text, each byte picking a sign.
std::u32string next_part(const unsigned char*& p, const unsigned char* end, const std::u32string& signs,
                         std::size_t longest) {
  std::u32string part;
  for (; p < end && *p != 0xFF; ++p) {
    if (part.size() < longest) part.push_back(signs[*p % signs.size()]);
  }
  if (p < end) ++p;
  return part;
}

[[noreturn]] void differ(const char* what) {
  std::fprintf(stderr, "%s differs from the reference\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  const unsigned char* p = data;
  const unsigned char* const end = data + size;
  const std::u32string pytab = next_part(p, end, kTableSigns, 400);
  const std::u32string query = next_part(p, end, kQuerySigns, 70);
  const std::u32string text = next_part(p, end, kTextSigns, 40);
  const velquor::Tables t = velquor::make_tables(pytab, U"");
  const velquor::ReadingIndex index(t);
  const std::optional<velquor::PinyinQuery> fast = velquor::PinyinQuery::compile(index, query);
  const velquor::reference::PinyinMatch plain(pytab, query);
  if (!plain.well_formed()) {
    if (fast) differ("compile of a malformed query");
    return 0;
  }
  if (!fast) {
    // A query that no cut makes into syllables of the table matches nothing.
    if (plain.matches(text)) differ("a query refused");
    return 0;
  }
  if (fast->matches(text) != plain.matches(text)) differ("matches");
  // The matches one after another, as -o and the highlight walk them, and from one place inside.
  for (std::size_t from : {text.size() / 2, std::size_t{0}}) {
    for (;;) {
      const auto got = fast->find(text, from);
      const auto want = plain.find(text, from);
      if (got.has_value() != want.has_value()) differ("find");
      if (!got) break;
      if (got->begin != want->first || got->end != want->second) differ("find's span");
      from = got->end;
    }
  }
  return 0;
}
