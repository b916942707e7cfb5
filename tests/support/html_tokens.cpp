// SPDX-License-Identifier: MIT
#include "html_tokens.h"

#include <algorithm>

#include "dict/utf8_text.h"

namespace velquor::test {

namespace {

bool is_lower_or_digit(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }
bool is_blank(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\f'; }

// Reads markup front to back, with at_ as the byte position, and throws HtmlError with a byte
// offset at the first thing it refuses; text and decoded references gather in text_ and become one
// Text token whenever markup or the end interrupts them.
class Tokenizer {
 public:
  explicit Tokenizer(std::string_view markup) : s_(markup) {}

  std::vector<HtmlToken> run() {
    // UTF-8 is checked once, up front, so the byte-wise checks below can rely on well-formed
    // sequences; the error points at the first bad byte.
    const std::size_t valid = valid_utf8_length(s_);
    if (valid != s_.size()) throw HtmlError("not UTF-8", valid);
    while (at_ < s_.size()) {
      if (s_[at_] == '<') {
        markup();
      } else {
        text();
      }
    }
    flush_text();
    return std::move(tokens_);
  }

 private:
  [[noreturn]] void fail(const std::string& what) const { throw HtmlError(what, at_); }

  void flush_text() {
    if (text_.empty()) return;
    HtmlToken t;
    t.text = std::move(text_);
    tokens_.push_back(std::move(t));
    text_.clear();
  }

  // A code point that HTML counts as a parse error in the input stream: controls other than blanks.
  void check_character(std::size_t at) const {
    // The C1 controls U+0080 to U+009F are exactly the sequences C2 80 to C2 9F, so the lead byte
    // and its next byte are enough to catch them.
    const auto c = static_cast<unsigned char>(s_[at]);
    if ((c < 0x20 && !is_blank(static_cast<char>(c))) || c == 0x7F)
      throw HtmlError("a control character", at);
    if (c == 0xC2 && at + 1 < s_.size()) {
      const auto next = static_cast<unsigned char>(s_[at + 1]);
      if (next >= 0x80 && next <= 0x9F) throw HtmlError("a control character", at);
    }
  }

  void text() {
    const char c = s_[at_];
    // Stricter than HTML, which takes a bare '>' in text: what is checked here must escape it.
    if (c == '>') fail("a '>' outside markup");
    if (c == '&') {
      text_ += reference();
      return;
    }
    check_character(at_);
    text_.push_back(c);
    ++at_;
  }

  std::string reference() {
    const std::size_t start = at_;
    const std::size_t end = s_.find(';', at_);
    // The ';' must come at most 10 bytes after the '&', so a name has at most nine bytes; errors
    // are reported at the '&', since at_ has not moved yet.
    if (end == std::string_view::npos || end - at_ > 10) fail("an '&' that starts no reference");
    const std::string_view name = s_.substr(at_ + 1, end - at_ - 1);
    at_ = end + 1;
    static const std::pair<std::string_view, std::string_view> kNamed[] = {
        {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", "\u00A0"}};
    for (const auto& [known, value] : kNamed) {
      if (name == known) return std::string(value);
    }
    // Named references match exactly and by case; any other must be '#' with decimal digits or
    // '#x'/'#X' with hex, so '&#x4E2D;' gives 0x4E2D.
    if (name.size() < 2 || name[0] != '#') throw HtmlError("an unknown reference", start);
    const bool hex = name[1] == 'x' || name[1] == 'X';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    // At most six digits keep the value within 0xFFFFFF, so the sum below cannot overflow before
    // the range check.
    if (digits.empty() || digits.size() > 6) throw HtmlError("a malformed numeric reference", start);
    char32_t code = 0;
    for (char d : digits) {
      unsigned v;
      if (d >= '0' && d <= '9') {
        v = static_cast<unsigned>(d - '0');
      } else if (hex && d >= 'a' && d <= 'f') {
        v = static_cast<unsigned>(d - 'a' + 10);
      } else if (hex && d >= 'A' && d <= 'F') {
        v = static_cast<unsigned>(d - 'A' + 10);
      } else {
        throw HtmlError("a malformed numeric reference", start);
      }
      code = code * (hex ? 16 : 10) + v;
    }
    // HTML reads these otherwise (0x80-0x9F as Windows-1252) or as errors.
    const bool control = code < 0x20 ? !is_blank(static_cast<char>(code)) : (code >= 0x7F && code <= 0x9F);
    // Tab, line feed, form feed, carriage return and space pass; NUL and the other C0 controls,
    // DEL, the C1 range, surrogates and values past U+10FFFF are refused.
    if (control || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      throw HtmlError("a reference to a character HTML does not take", start);
    }
    return text_to_utf8(std::u32string(1, code));
  }

  void markup() {
    // A comment runs to the first '-->' and keeps its text raw, with no reference decoding or
    // character checks.
    if (s_.substr(at_, 4) == "<!--") {
      const std::size_t end = s_.find("-->", at_ + 4);
      if (end == std::string_view::npos) fail("a comment never closed");
      flush_text();
      HtmlToken t;
      t.kind = HtmlToken::Kind::Comment;
      t.text = std::string(s_.substr(at_ + 4, end - at_ - 4));
      tokens_.push_back(std::move(t));
      at_ = end + 3;
      return;
    }
    if (s_.substr(at_, 2) == "<!") {
      const std::size_t end = s_.find('>', at_);
      std::string words(s_.substr(at_ + 2, end == std::string_view::npos ? 0 : end - at_ - 2));
      std::transform(words.begin(), words.end(), words.begin(),
                     [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
      // After lowercasing, only the exact text 'doctype html', with a single space, passes.
      if (end == std::string_view::npos || words != "doctype html")
        fail("a declaration other than the doctype");
      flush_text();
      HtmlToken t;
      t.kind = HtmlToken::Kind::Doctype;
      t.name = words;
      tokens_.push_back(std::move(t));
      at_ = end + 1;
      return;
    }
    const bool closing = s_.substr(at_, 2) == "</";
    at_ += closing ? 2 : 1;
    const std::size_t name_start = at_;
    while (at_ < s_.size() && is_lower_or_digit(s_[at_])) ++at_;
    // Tag names are lowercase ASCII letters and digits, starting with a letter; an uppercase name,
    // a blank after '<' or a '<' at the end fails here.
    if (at_ == name_start || !(s_[name_start] >= 'a' && s_[name_start] <= 'z'))
      fail("a '<' that starts no tag");
    HtmlToken t;
    t.kind = closing ? HtmlToken::Kind::EndTag : HtmlToken::Kind::StartTag;
    t.name = std::string(s_.substr(name_start, at_ - name_start));
    // Blanks before an attribute are skipped but not required, so a second attribute may follow a
    // quoted value directly; only '>' ends the tag.
    for (;;) {
      while (at_ < s_.size() && is_blank(s_[at_])) ++at_;
      if (at_ >= s_.size()) fail("a tag never closed");
      if (s_[at_] == '>') {
        ++at_;
        break;
      }
      if (closing) fail("an end tag with attributes");
      attribute(t);
    }
    flush_text();
    const std::string name = t.name;
    tokens_.push_back(std::move(t));
    // The start tag is pushed before the raw content, so style and script read as start tag, text,
    // end tag.
    if (!closing && (name == "style" || name == "script")) raw_text(name);
  }

  void attribute(HtmlToken& t) {
    const std::size_t start = at_;
    while (at_ < s_.size() && (is_lower_or_digit(s_[at_]) || s_[at_] == '-')) ++at_;
    if (at_ == start) fail("a sign that is no attribute");
    std::string name(s_.substr(start, at_ - start));
    std::string value;
    // An attribute without '=' is kept with an empty value; with '=' the value must be quoted, its
    // references are decoded and '<' is refused.
    if (at_ < s_.size() && s_[at_] == '=') {
      ++at_;
      const char quote = at_ < s_.size() ? s_[at_] : '\0';
      if (quote != '"' && quote != '\'') fail("an attribute value without quotes");
      ++at_;
      for (;;) {
        if (at_ >= s_.size()) fail("an attribute value never closed");
        const char c = s_[at_];
        if (c == quote) {
          ++at_;
          break;
        }
        if (c == '<') fail("a '<' in an attribute value");
        if (c == '&') {
          value += reference();
          continue;
        }
        check_character(at_);
        value.push_back(c);
        ++at_;
      }
    }
    t.attributes.emplace_back(std::move(name), std::move(value));
  }

  void raw_text(const std::string& name) {
    const std::string end_tag = "</" + name + ">";
    const std::size_t end = s_.find(end_tag, at_);
    if (end == std::string_view::npos) fail("<" + name + "> never closed");
    // text_ is empty here because markup() flushed it, and an empty body makes no Text token; at_
    // stops at the end tag, which the next markup() call reads as an ordinary EndTag.
    text_ = std::string(s_.substr(at_, end - at_));
    flush_text();
    at_ = end;
  }

  std::string_view s_;
  std::size_t at_ = 0;
  std::string text_;
  std::vector<HtmlToken> tokens_;
};

}  // namespace

std::vector<HtmlToken> tokenize_html(std::string_view markup) { return Tokenizer(markup).run(); }

void check_nesting(const std::vector<HtmlToken>& tokens) {
  // Void elements are never pushed, so an end tag for one has nothing to match and fails.
  static const std::string_view kVoid[] = {"meta", "br", "link", "hr", "img", "wbr"};
  std::vector<std::string> open;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const HtmlToken& t = tokens[i];
    if (t.kind == HtmlToken::Kind::StartTag) {
      if (std::find(std::begin(kVoid), std::end(kVoid), t.name) == std::end(kVoid)) open.push_back(t.name);
    } else if (t.kind == HtmlToken::Kind::EndTag) {
      // The position in these errors is the token's index, not a byte offset; an end tag must
      // close the innermost open element.
      if (open.empty() || open.back() != t.name)
        throw HtmlError("</" + t.name + "> closes no open element", i);
      open.pop_back();
    }
  }
  // With several left open, the innermost is named, at the position one past the last token.
  if (!open.empty()) throw HtmlError("<" + open.back() + "> never closed", tokens.size());
}

}  // namespace velquor::test
