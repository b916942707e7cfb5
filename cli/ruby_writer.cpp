// SPDX-License-Identifier: MIT
#include "ruby_writer.h"

#include <array>

#include "utf8.h"

namespace velquor::cli {

namespace {

using namespace std::string_view_literals;

// The head of a page: ruby over the characters, large enough to read the tone marks on paper, a
// line height that leaves room for the readings, and no paragraph split across two sheets.
constexpr std::string_view kPageHead =
    "<!DOCTYPE html>\n"
    "<html lang=\"zh\">\n"
    "<head>\n"
    "<meta charset=\"utf-8\">\n"
    "<title>拼音 pinyin</title>\n"
    "<style>\n"
    "body { font-size: 20pt; line-height: 2.2; margin: 1.5cm; }\n"
    "ruby { ruby-position: over; ruby-align: center; }\n"
    "rt { font-size: 0.5em; }\n"
    "p { margin: 0 0 0.6em; }\n"
    "@media print { body { margin: 0; } p { break-inside: avoid; } }\n"
    "</style>\n"
    "</head>\n"
    "<body>\n"sv;
constexpr std::string_view kPageEnd = "</body>\n</html>\n"sv;

// Whether an ASCII character stands in HTML text as it is: not markup's & < > " ', and not a
// control character (but tab).
constexpr bool plain_in_html(char32_t c) {
  if (c < 0x20) return c == U'\t';
  return c != U'&' && c != U'<' && c != U'>' && c != U'"' && c != U'\'' && c != 0x7F;
}

constexpr auto kPlainAscii = [] {
  std::array<bool, 0x80> plain{};
  for (char32_t c = 0; c < 0x80; ++c) plain[c] = plain_in_html(c);
  return plain;
}();

// The markup of c when it is not plain: a reference, or U+FFFD for a control character.
char* escaped(char32_t c, char* p) {
  switch (c) {
    case U'&':
      return put_constant(p, "&amp;");
    case U'<':
      return put_constant(p, "&lt;");
    case U'>':
      return put_constant(p, "&gt;");
    case U'"':
      return put_constant(p, "&quot;");
    case U'\'':
      return put_constant(p, "&#39;");
    default:
      // A control character has no place in a page (HTML counts it a parse error, and a
      // reference to one in 0x80-0x9F means a Windows-1252 character instead): it shows as
      // the replacement character.
      return put_utf8(U'\uFFFD', p);
  }
}

}  // namespace

char* write_html_text(std::u32string_view text, char* p) {
  for (const char32_t c : text) {
    if (c < 0x80) {
      if (kPlainAscii[c]) {
        *p++ = static_cast<char>(c);
      } else {
        p = escaped(c, p);
      }
    } else {
      p = c <= 0x9F ? escaped(c, p) : put_utf8(c, p);
    }
  }
  return p;
}

RubyWriter::RubyWriter(const Write& write, bool page) : RubyWriter(decoding_to(write), page) {}

void RubyWriter::start_text() {
  if (in_text_) return;
  if (page_ && !page_started_) {
    write_(kPageHead);
    page_started_ = true;
  }
  if (page_) write_("<p>"sv);
  in_text_ = true;
}

void RubyWriter::put(std::span<const ReadPiece> pieces) {
  start_text();
  // Room for the whole batch first, then each piece written through a pointer.
  std::size_t bound = 0;
  for (const ReadPiece& piece : pieces) {
    bound += html_text_bound(piece.text);
    if (piece.converted) bound += 22 + html_text_bound(piece.reading);
  }
  out_.clear();
  char* p = out_.room(bound);
  for (const ReadPiece& piece : pieces) {
    if (!piece.converted) {
      p = write_html_text(piece.text, p);
      continue;
    }
    p = put_constant(p, "<ruby>");
    p = write_html_text(piece.text, p);
    p = put_constant(p, "<rt>");
    p = write_html_text(piece.reading, p);
    p = put_constant(p, "</rt></ruby>");
  }
  out_.wrote(p);
  if (out_.size() > 0) write_(out_.view());
}

void RubyWriter::end_text() {
  start_text();
  if (page_) write_("</p>"sv);
  in_text_ = false;
}

void RubyWriter::end_output() {
  if (!page_) return;
  if (!page_started_) write_(kPageHead);
  page_started_ = true;
  write_(kPageEnd);
}

}  // namespace velquor::cli
