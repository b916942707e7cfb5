// SPDX-License-Identifier: MIT
#include "field.h"

namespace velquor {

std::optional<std::string_view> first_field(std::string_view bytes) {
  constexpr std::string_view kBlanks = " \t";
  const std::size_t start = bytes.find_first_not_of(kBlanks);
  if (start == std::string_view::npos) return std::nullopt;
  if (bytes[start] == '"') {
    const std::size_t close = bytes.find('"', start + 1);
    const std::size_t end = close == std::string_view::npos ? bytes.size() : close;
    // An opening quote with no closing one takes the rest of the bytes, commas and line breaks
    // included.
    return bytes.substr(start + 1, end - start - 1);
  }
  std::string_view field = bytes.substr(start, bytes.find_first_of(",\r\n", start) - start);
  const std::size_t last = field.find_last_not_of(kBlanks);
  // A field that starts with a comma gives an empty view rather than nothing.
  return field.substr(0, last == std::string_view::npos ? 0 : last + 1);
}

}  // namespace velquor
