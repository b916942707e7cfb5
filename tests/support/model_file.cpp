// SPDX-License-Identifier: MIT
#include "model_file.h"

#include <cinttypes>
#include <cstdio>

namespace velquor::testing {

std::string make_model_file(std::string_view rule_lines) {
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a, 64 bits
  for (const char c : rule_lines) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  std::size_t rules = 0;
  for (std::size_t start = 0; start < rule_lines.size();) {
    std::size_t end = rule_lines.find('\n', start);
    if (end == std::string_view::npos) end = rule_lines.size();
    if (end > start && rule_lines[start] != '#') ++rules;
    start = end + 1;
  }
  char header[64];
  std::snprintf(header, sizeof header, "velquor-polyphones 1 %zu %016" PRIx64 "\n", rules, hash);
  return header + std::string(rule_lines);
}

}  // namespace velquor::testing
