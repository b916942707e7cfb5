// SPDX-License-Identifier: MIT
#include "gbk.h"

#include "gbk_table.h"

namespace velquor {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The number of characters the bytes decode to when every well-formed pair has a character: the
// exact size of the result for any real data file, so a large file is decoded without slack.
std::size_t expected_length(std::string_view bytes) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < bytes.size(); ++count) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    const auto trail = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0;
    const bool pair = lead >= 0x81 && lead <= 0xFE && trail >= 0x40 && trail <= 0xFE && trail != 0x7F;
    i += pair ? 2 : 1;
  }
  return count;
}

}  // namespace

std::u32string decode_gbk(std::string_view bytes) {
  std::u32string out(expected_length(bytes), U'\0');
  std::size_t written = 0;
  for (std::size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    char32_t c = lead;
    std::size_t length = 1;
    if (lead >= 0x80) {
      const auto trail = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0u;
      const char16_t pair =
          lead >= gbk::kFirstLead && lead <= gbk::kLastLead && trail >= gbk::kFirstTrail &&
                  trail <= gbk::kLastTrail
              ? gbk::kPairs[(lead - gbk::kFirstLead) * gbk::kTrailCount + (trail - gbk::kFirstTrail)]
              : 0;
      // A byte that starts no pair stands alone, or is replaced and decoding goes on after it.
      c = pair != 0 ? pair : gbk::kSingles[lead - 0x80] != 0 ? gbk::kSingles[lead - 0x80] : kReplacement;
      length = pair != 0 ? 2 : 1;
    }
    if (written == out.size()) out.resize(2 * out.size() + 16);
    out[written++] = c;
    i += length;
  }
  out.resize(written);
  return out;
}

}  // namespace velquor
