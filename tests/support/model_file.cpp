// SPDX-License-Identifier: MIT
#include "model_file.h"

#include <cinttypes>
#include <cstdio>

namespace velquor::testing {

namespace {

// Puts one header line before the lines: version, count of non-empty lines not starting with #,
// any bonus, and the FNV-1a hash of the lines alone as 16 hex digits. In "a\n#x\n\nb" two rules
// count; the last line needs no LF.
std::string with_header(std::string_view lines, const char* version, const std::string& bonus) {
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a, 64 bits
  for (const char c : lines) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  std::size_t rules = 0;
  for (std::size_t start = 0; start < lines.size();) {
    std::size_t end = lines.find('\n', start);
    if (end == std::string_view::npos) end = lines.size();
    if (end > start && lines[start] != '#') ++rules;
    start = end + 1;
  }
  char header[96];
  std::snprintf(header, sizeof header, "velquor-polyphones %s %zu%s %016" PRIx64 "\n", version, rules,
                bonus.c_str(), hash);
  return header + std::string(lines);
}

}  // namespace

std::string make_model_file(std::string_view rule_lines) { return with_header(rule_lines, "1", ""); }

// The bonus follows the count after its own blank: bonus 25 over three weights gives
// "velquor-polyphones 2 3 25 " and then the hash.
std::string make_weights_file(std::string_view weight_lines, int bonus) {
  return with_header(weight_lines, "2", " " + std::to_string(bonus));
}

}  // namespace velquor::testing
