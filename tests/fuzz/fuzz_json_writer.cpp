// SPDX-License-Identifier: MIT
// The JSON Lines writer on any texts cut into any pieces (see fuzz_pieces.h): every text gives one
// line that a strict JSON reader accepts, and that says what the writer was given: the text, each
// piece's text, reading and readings, and whether it was converted (what UTF-8 cannot carry read
// back as U+FFFD); it holds no raw line or paragraph separator, so it is JavaScript too.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "cli/json_writer.h"
#include "cli/utf8.h"
#include "fuzz_pieces.h"
#include "tests/support/json_check.h"

namespace {

using velquor::ReadPiece;
using velquor::test::JsonValue;

void fail(const char* what, const std::string& line) {
  std::fprintf(stderr, "%s: %s\n", what, line.c_str());
  std::abort();
}

std::string utf8(std::u32string_view text) { return velquor::text_to_utf8(text); }

void check_line(const std::string& line, const velquor::fuzz::FuzzText& text) {
  JsonValue doc;
  try {
    doc = velquor::test::parse_json(line);
  } catch (const velquor::test::JsonError& e) {
    fail(e.what(), line);
  }
  const JsonValue* pieces = doc.member("pieces");
  const JsonValue* whole = doc.member("text");
  if (doc.keys.size() != 2 || pieces == nullptr || whole == nullptr) fail("not a text and its pieces", line);
  std::size_t i = 0;
  std::u32string given;
  for (const auto& part : text) {
    for (const ReadPiece& p : part) {
      given += p.text;
      if (i >= pieces->items.size()) fail("a piece missing", line);
      const JsonValue& q = pieces->items[i++];
      const JsonValue* converted = q.member("converted");
      if (q.member("text") == nullptr || q.member("text")->text != utf8(p.text))
        fail("a piece's text differs", line);
      if (converted == nullptr || converted->boolean != p.converted) fail("converted differs", line);
      const JsonValue* reading = q.member("reading");
      if (!p.converted) {
        if (reading != nullptr || q.keys.size() != 2) fail("a piece not converted with a reading", line);
        continue;
      }
      if (reading == nullptr || reading->text != utf8(p.reading)) fail("a reading differs", line);
      const JsonValue* readings = q.member("readings");
      if ((readings == nullptr) != p.readings.empty()) fail("readings given or not, wrongly", line);
      if (readings == nullptr) continue;
      if (readings->items.size() != p.readings.size()) fail("a reading missing", line);
      for (std::size_t r = 0; r < p.readings.size(); ++r) {
        if (readings->items[r].text != utf8(p.readings[r])) fail("one of the readings differs", line);
      }
    }
  }
  if (i != pieces->items.size()) fail("a piece too many", line);
  if (whole->text != utf8(given)) fail("the text differs", line);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  std::deque<std::vector<std::u32string>> readings;
  const auto texts =
      velquor::fuzz::fuzz_texts(std::string_view(reinterpret_cast<const char*>(data), size), readings);
  std::string out;
  velquor::cli::JsonLinesWriter writer([&out](std::string_view s) { out += s; });
  for (const auto& text : texts) {
    out.clear();
    for (const auto& part : text) writer.put(part);
    if (!out.empty()) fail("a document written before its text ended", out);
    writer.end_text();
    if (out.find('\n') != std::string::npos) fail("a line end inside a document", out);
    // JavaScript before ES2019 ends a string at these; the escaper keeps them out.
    if (out.find("\u2028") != std::string::npos || out.find("\u2029") != std::string::npos) {
      fail("a line or paragraph separator left raw", out);
    }
    check_line(out, text);
  }
  return 0;
}
