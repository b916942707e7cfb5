// SPDX-License-Identifier: MIT
#include "dict/field.h"

#include <gtest/gtest.h>

namespace velquor {
namespace {

struct FieldCase {
  const char* name;
  std::string_view bytes;
  std::string_view field;
};

// Blanks are spaces and tabs. A quote opens a field only as its first non-blank sign. An unclosed
// quote runs to the end of the bytes. Bytes above 0x7F, as in the GBK case, never count as
// delimiters.
const FieldCase kCases[] = {
    {"unquoted runs to the end", "abc", "abc"},
    {"unquoted stops at a comma", "ab,cd", "ab"},
    {"unquoted stops at a line feed", "ab\ncd", "ab"},
    {"unquoted stops at a carriage return", "ab\r\ncd", "ab"},
    {"leading blanks are skipped", "  \tab", "ab"},
    {"trailing blanks of an unquoted field are dropped", "ab  \t,cd", "ab"},
    {"inner blanks stay", "a b", "a b"},
    {"quoted keeps commas and line breaks", "\"a,b\r\nc\",d", "a,b\r\nc"},
    {"quoted keeps its blanks", "  \" ab \"", " ab "},
    {"quote never closed runs to the end", "\"ab,c", "ab,c"},
    {"quotes inside an unquoted field stay", "a\"b\"", "a\"b\""},
    {"empty quoted field", "\"\"x", ""},
    {"a leading comma gives an empty field", ",ab", ""},
    {"GBK bytes are not delimiters", "\xd6\xd0\xb9\xfa,x", "\xd6\xd0\xb9\xfa"},
};

TEST(FirstField, Rules) {
  for (const FieldCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto field = first_field(c.bytes);
    ASSERT_TRUE(field.has_value());
    EXPECT_EQ(*field, c.field);
  }
}

// Bytes that are empty or only blanks give no field at all, unlike ",ab", which gives an empty
// field.
TEST(FirstField, NoFieldInEmptyOrBlankBytes) {
  EXPECT_FALSE(first_field("").has_value());
  EXPECT_FALSE(first_field("  \t ").has_value());
}

}  // namespace
}  // namespace velquor
