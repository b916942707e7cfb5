// SPDX-License-Identifier: MIT
// A strict JSON reader for tests and fuzz targets: it accepts exactly RFC 8259's grammar over valid
// UTF-8 and gives the value it read, so a test can both prove that a writer's output is JSON and
// look at what it says.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velquor::test {

struct JsonValue {
  enum class Kind { Null, Bool, Number, String, Array, Object };
  Kind kind = Kind::Null;
  bool boolean = false;
  std::string text;               // a string's value, UTF-8; a number as written
  std::vector<JsonValue> items;   // an array's items; an object's values
  std::vector<std::string> keys;  // an object's keys, in the order written, one per item

  // The member named key of an object, or null when there is none (or this is no object).
  const JsonValue* member(std::string_view key) const;
};

// Why a text is not JSON, and where: the byte offset of the fault.
class JsonError : public std::runtime_error {
 public:
  JsonError(const std::string& what, std::size_t at)
      : std::runtime_error(what + " at byte " + std::to_string(at)), offset(at) {}
  std::size_t offset;
};

// Reads one JSON text, blanks around it allowed and nothing else. Refused, beyond the grammar: bytes
// that are not UTF-8, a lone surrogate escape (\ud800 with no low half), an object with one key
// twice, and nesting deeper than 64.
JsonValue parse_json(std::string_view text);

}  // namespace velquor::test
