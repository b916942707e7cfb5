// SPDX-License-Identifier: MIT
// The ruby writer on any texts cut into any pieces (see fuzz_pieces.h), as lines and as a page: a
// strict HTML tokenizer accepts what it prints, its elements nest, the only elements of a line are
// ruby and rt, and the text read back is the text given, each converted piece followed by its
// reading (control characters but tab shown as U+FFFD, as is what UTF-8 cannot carry). A page has
// the doctype first and one paragraph per text.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/ruby_writer.h"
#include "cli/utf8.h"
#include "fuzz_pieces.h"
#include "tests/support/html_tokens.h"

namespace {

using velquor::ReadPiece;
using velquor::test::HtmlToken;

void fail(const char* what, const std::string& out) {
  std::fprintf(stderr, "%s: %s\n", what, out.c_str());
  std::abort();
}

std::vector<HtmlToken> tokens_of(const std::string& out) {
  try {
    std::vector<HtmlToken> tokens = velquor::test::tokenize_html(out);
    velquor::test::check_nesting(tokens);
    return tokens;
  } catch (const velquor::test::HtmlError& e) {
    fail(e.what(), out);
  }
  return {};
}

// What a text should read back as: its pieces' text, each reading in brackets after its piece.
std::string expected_text(const velquor::fuzz::FuzzText& text) {
  std::u32string shown;
  for (const auto& part : text) {
    for (const ReadPiece& p : part) {
      shown += p.text;
      if (p.converted) shown += U"[" + p.reading + U"]";
    }
  }
  for (char32_t& c : shown) {
    if ((c < 0x20 && c != U'\t') || (c >= 0x7F && c <= 0x9F)) c = 0xFFFD;
  }
  return velquor::text_to_utf8(shown);
}

// The text of tokens, each reading in brackets (an empty one too); the paragraphs of a page, or the whole as
// one.
std::vector<std::string> shown_text(const std::vector<HtmlToken>& tokens, bool page, const std::string& out) {
  std::vector<std::string> texts;
  std::string current;
  bool in_paragraph = !page;
  for (const HtmlToken& t : tokens) {
    const bool start = t.kind == HtmlToken::Kind::StartTag, end = t.kind == HtmlToken::Kind::EndTag;
    if (!page && start && t.name != "ruby" && t.name != "rt")
      fail("an element other than ruby in a line", out);
    if ((start || end) && t.name == "rt" && in_paragraph) current += start ? "[" : "]";
    if ((start || end) && (t.name == "rt" || t.name == "ruby") && !in_paragraph)
      fail("ruby outside a text", out);
    if (start && t.name == "p") in_paragraph = true;
    if (end && t.name == "p") {
      texts.push_back(current);
      current.clear();
      in_paragraph = false;
    }
    if (t.kind == HtmlToken::Kind::Text && in_paragraph) current += t.text;
  }
  if (!page) texts.push_back(current);
  return texts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  std::deque<std::vector<std::u32string>> readings;
  const auto texts =
      velquor::fuzz::fuzz_texts(std::string_view(reinterpret_cast<const char*>(data), size), readings);
  std::string out;
  const velquor::cli::Write write = [&out](std::u32string_view s) { velquor::cli::append_utf8(s, out); };
  velquor::cli::RubyWriter line(write, false);
  for (const auto& text : texts) {
    out.clear();
    for (const auto& part : text) line.put(part);
    line.end_text();
    if (out.find('\n') != std::string::npos) fail("a line end inside a text's line", out);
    const std::vector<std::string> shown = shown_text(tokens_of(out), false, out);
    if (shown.size() != 1 || shown[0] != expected_text(text)) fail("the line shows another text", out);
  }

  out.clear();
  velquor::cli::RubyWriter page(write, true);
  for (const auto& text : texts) {
    for (const auto& part : text) page.put(part);
    page.end_text();
    out += "\n";
  }
  page.end_output();
  const std::vector<HtmlToken> tokens = tokens_of(out);
  if (tokens.empty() || tokens.front().kind != HtmlToken::Kind::Doctype)
    fail("a page without its doctype", out);
  const std::vector<std::string> shown = shown_text(tokens, true, out);
  if (shown.size() != texts.size()) fail("not one paragraph per text", out);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (shown[i] != expected_text(texts[i])) fail("a paragraph shows another text", out);
  }
  return 0;
}
