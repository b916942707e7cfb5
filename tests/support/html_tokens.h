// SPDX-License-Identifier: MIT
// A strict HTML tokenizer for tests and fuzz targets: it splits markup into a doctype, tags,
// comments and text, decoding character references, and refuses what a careful writer never
// emits: a '<' or '>' that is not markup, an '&' that starts no known reference, a control
// character, bytes that are not UTF-8. Text inside <style> and <script> is taken raw to its end
// tag, as browsers do.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velquor::test {

struct HtmlToken {
  enum class Kind { Doctype, StartTag, EndTag, Comment, Text };
  Kind kind = Kind::Text;
  std::string name;  // a tag's name, lower case; the doctype's words
  std::vector<std::pair<std::string, std::string>> attributes;
  std::string text;  // text, references decoded; a comment's content
};

class HtmlError : public std::runtime_error {
 public:
  HtmlError(const std::string& what, std::size_t at)
      : std::runtime_error(what + " at byte " + std::to_string(at)), offset(at) {}
  std::size_t offset;
};

std::vector<HtmlToken> tokenize_html(std::string_view markup);

// The elements whose tokens nest: every end tag closes the element opened last (void elements,
// such as meta and br, take no end tag), and every element opened is closed by the end; throws
// HtmlError otherwise.
void check_nesting(const std::vector<HtmlToken>& tokens);

}  // namespace velquor::test
