// SPDX-License-Identifier: MIT
// The three lookups on tables and inputs built from the fuzz data, against the plain reference:
// any difference is a failure.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "lookup/lookup.h"
#include "tests/support/reference.h"

namespace {

// Every byte picks a character: heads of entries, the signs from "0" to "z" that make values,
// the signs just outside that range, separators, and the awkward ones (NUL, a lone surrogate, a
// right-to-left mark, the replacement character, an emoji, an astral ideograph), and the signs
// that join clusters (a combining accent, a zero-width joiner, a skin tone, regional indicators,
// a carriage return before a line feed).
const std::u32string kAlphabet = std::u32string(U"中国你好长空，。 ,./{~09aznihgE:@[^_`AZ") +
                                 std::u32string{0x0000, 0xD800, 0x200F, 0xFFFD,  0x1F600, 0x20000, U'\t',
                                                U'\n',  0x0301, 0x200D, 0x1F3FD, 0x1F1E8, 0x1F1F3, U'\r'};

// The data is cut at 0xFF bytes into pytab, bhtab, the text, the query and the separator; the
// first byte holds the three settings.
std::u32string next_part(const unsigned char*& p, const unsigned char* end) {
  std::u32string part;
  for (; p < end && *p != 0xFF; ++p) part.push_back(kAlphabet[*p % kAlphabet.size()]);
  if (p < end) ++p;
  return part;
}

void check(const char* what, const std::u32string& fast, const std::u32string& plain) {
  if (fast == plain) return;
  std::fprintf(stderr, "%s differs from the reference (%zu vs %zu characters)\n", what, fast.size(),
               plain.size());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned flags = data[0];
  const unsigned char* p = data + 1;
  const unsigned char* const end = data + size;
  std::u32string pytab = next_part(p, end);
  std::u32string bhtab = next_part(p, end);
  const std::u32string ft = next_part(p, end);
  const std::u32string py = next_part(p, end);
  std::u32string sep = next_part(p, end);
  const velquor::Tables t = velquor::make_tables(pytab, bhtab);
  const velquor::ConvertSettings convert{(flags & 1) != 0, sep, (flags & 2) != 0};
  const velquor::CountSettings count{(flags & 4) != 0, sep};
  check("pyfingft", velquor::pyfingft(t, py), velquor::reference::pyfingft(pytab, py));
  check("ftfindpy", velquor::ftfindpy(t, ft, convert), velquor::reference::ftfindpy(pytab, ft, convert));
  check("ftbh", velquor::ftbh(t, ft, count), velquor::reference::ftbh(bhtab, ft, count));
  return 0;
}
