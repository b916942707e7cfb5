// SPDX-License-Identifier: MIT
#include "json_check.h"

#include "dict/utf8_text.h"

namespace velquor::test {

// Scans keys in order and returns the item at the same index, since keys and items run in
// parallel; the reader refuses a repeated key, so the first hit is the only one.
const JsonValue* JsonValue::member(std::string_view key) const {
  if (kind != Kind::Object) return nullptr;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] == key) return &items[i];
  }
  return nullptr;
}

namespace {

// The top value is read at depth 0 and each array or object item one level deeper, so 65 nested
// opening brackets are read and a 66th fails.
constexpr int kMaxDepth = 64;

// Recursive-descent reader over one borrowed view: s_ is the text and at_ the cursor that every
// step advances, and each fault throws JsonError at the cursor; the text must outlive the reader,
// while the JsonValue it builds holds its own strings.
class Reader {
 public:
  explicit Reader(std::string_view text) : s_(text) {}

  // Validating UTF-8 up front lets string() copy bytes of 0x80 and above unchecked; the error
  // offset is the length valid_utf8_length returns.
  JsonValue document() {
    const std::size_t valid = valid_utf8_length(s_);
    if (valid != s_.size()) throw JsonError("not UTF-8", valid);
    blanks();
    JsonValue v = value(0);
    blanks();
    // Anything but blanks after the one value is refused, so "1 2" fails here at byte 2.
    if (at_ != s_.size()) fail("text after the value");
    return v;
  }

 private:
  [[noreturn]] void fail(const std::string& what) const { throw JsonError(what, at_); }
  bool more() const { return at_ < s_.size(); }
  char peek() const { return more() ? s_[at_] : '\0'; }
  // Only JSON's four whitespace characters count as blanks; a form feed or a non-breaking space is
  // a fault wherever it stands.
  void blanks() {
    while (more() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r')) ++at_;
  }
  void expect(char c) {
    if (peek() != c || !more()) fail(std::string("expected '") + c + "'");
    ++at_;
  }
  // Compares literal bytes only: "nul" at the end fails here, while "nullx" passes this step and
  // fails later as text after the value.
  void word(std::string_view w) {
    if (s_.substr(at_, w.size()) != w) fail("unknown word");
    at_ += w.size();
  }

  // The first byte chooses the kind; null and false keep the defaults (kind Null, boolean false),
  // and every other byte goes to number(), which reports a stray '}' or '+' as "expected a digit".
  JsonValue value(int depth) {
    if (depth > kMaxDepth) fail("nesting too deep");
    JsonValue v;
    switch (peek()) {
      case '{':
        v.kind = JsonValue::Kind::Object;
        object(v, depth);
        break;
      case '[':
        v.kind = JsonValue::Kind::Array;
        array(v, depth);
        break;
      case '"':
        v.kind = JsonValue::Kind::String;
        v.text = string();
        break;
      case 't':
        word("true");
        v.kind = JsonValue::Kind::Bool;
        v.boolean = true;
        break;
      case 'f':
        word("false");
        v.kind = JsonValue::Kind::Bool;
        break;
      case 'n':
        word("null");
        break;
      default:
        v.kind = JsonValue::Kind::Number;
        v.text = number();
    }
    return v;
  }

  // The empty object is taken before the loop, so a trailing comma, as in {"a":1,}, reaches the
  // key check and fails there.
  void object(JsonValue& v, int depth) {
    expect('{');
    blanks();
    if (peek() == '}') {
      ++at_;
      return;
    }
    for (;;) {
      blanks();
      if (peek() != '"') fail("expected a key");
      const std::size_t key_at = at_;
      std::string key = string();
      // A duplicate is caught before its value is read, and the offset is the repeated key's
      // opening quote rather than the cursor.
      if (v.member(key) != nullptr) throw JsonError("key \"" + key + "\" given twice", key_at);
      blanks();
      expect(':');
      blanks();
      // The key and its value are pushed together only after the value is read, which keeps keys
      // and items the same length.
      JsonValue member = value(depth + 1);
      v.keys.push_back(std::move(key));
      v.items.push_back(std::move(member));
      blanks();
      if (peek() == '}') {
        ++at_;
        return;
      }
      expect(',');
    }
  }

  // As in object(), the empty case comes first, so [1,] sends ']' to value() and fails as a
  // missing digit.
  void array(JsonValue& v, int depth) {
    expect('[');
    blanks();
    if (peek() == ']') {
      ++at_;
      return;
    }
    for (;;) {
      blanks();
      v.items.push_back(value(depth + 1));
      blanks();
      if (peek() == ']') {
        ++at_;
        return;
      }
      expect(',');
    }
  }

  // Reads exactly four hex digits of either case, most significant first: "00e9" gives 0xE9, and
  // the cursor ends just past the fourth.
  unsigned hex4() {
    unsigned value = 0;
    for (int i = 0; i < 4; ++i, ++at_) {
      const char c = peek();
      if (!more()) fail("a \\u escape cut short");
      value <<= 4;
      if (c >= '0' && c <= '9') {
        value |= static_cast<unsigned>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        value |= static_cast<unsigned>(c - 'a' + 10);
      } else if (c >= 'A' && c <= 'F') {
        value |= static_cast<unsigned>(c - 'A' + 10);
      } else {
        fail("a \\u escape with a sign that is not hexadecimal");
      }
    }
    return value;
  }

  // Bytes are copied as they stand and escapes decoded; a raw byte below 0x20 is refused,
  // including a literal tab or newline.
  std::string string() {
    expect('"');
    std::string out;
    for (;;) {
      if (!more()) fail("a string never closed");
      const char c = s_[at_];
      if (c == '"') {
        ++at_;
        return out;
      }
      if (static_cast<unsigned char>(c) < 0x20) fail("a control character in a string");
      if (c != '\\') {
        out.push_back(c);
        ++at_;
        continue;
      }
      ++at_;
      const char e = peek();
      ++at_;
      switch (e) {
        case '"':
        case '\\':
        case '/':
          out.push_back(e);
          break;
        case 'b':
          out.push_back('\b');
          break;
        case 'f':
          out.push_back('\f');
          break;
        case 'n':
          out.push_back('\n');
          break;
        case 'r':
          out.push_back('\r');
          break;
        case 't':
          out.push_back('\t');
          break;
        case 'u': {
          char32_t code = hex4();
          if (code >= 0xDC00 && code <= 0xDFFF) fail("a low surrogate alone");
          if (code >= 0xD800 && code <= 0xDBFF) {
            if (s_.substr(at_, 2) != "\\u") fail("a high surrogate alone");
            at_ += 2;
            const char32_t low = hex4();
            if (low < 0xDC00 || low > 0xDFFF) fail("a high surrogate alone");
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          }
          out += text_to_utf8(std::u32string(1, code));
          break;
        }
        default:
          // Steps back so that the reported offset is the escape letter itself, not the byte after
          // it.
          --at_;
          fail("an unknown escape");
      }
    }
  }

  // Checks the number grammar and keeps the text as written, converting nothing; a leading 0 takes
  // no further digits, so "012" stops after the 0 and the 1 is refused later, while a leading '+'
  // or ".5" fails in digits().
  std::string number() {
    const std::size_t start = at_;
    auto digits = [&] {
      const std::size_t from = at_;
      while (peek() >= '0' && peek() <= '9' && more()) ++at_;
      if (at_ == from) fail("expected a digit");
    };
    if (peek() == '-') ++at_;
    if (peek() == '0') {
      ++at_;
    } else {
      digits();
    }
    if (peek() == '.') {
      ++at_;
      digits();
    }
    if (peek() == 'e' || peek() == 'E') {
      ++at_;
      if (peek() == '+' || peek() == '-') ++at_;
      digits();
    }
    return std::string(s_.substr(start, at_ - start));
  }

  std::string_view s_;
  std::size_t at_ = 0;
};

}  // namespace

JsonValue parse_json(std::string_view text) { return Reader(text).document(); }

}  // namespace velquor::test
