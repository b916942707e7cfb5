// SPDX-License-Identifier: MIT
// Standard input as lines of code points, read a block at a time: a line of any length comes in
// pieces, so memory does not grow with it. The input is UTF-8, or any encoding iconv knows,
// converted to UTF-8 first.
#pragma once

#include <iconv.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace velquor::cli {

// Input that cannot be read as text; the message names the line (or argument) and the byte.
class InputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A converter from a named encoding to UTF-8, through iconv.
class ToUtf8 {
 public:
  // Throws std::invalid_argument when iconv does not know the encoding.
  explicit ToUtf8(const std::string& encoding);
  ~ToUtf8();
  ToUtf8(const ToUtf8&) = delete;
  ToUtf8& operator=(const ToUtf8&) = delete;

  // Appends the UTF-8 form of in to out, converting as much of in as forms whole characters;
  // returns how many bytes of in were used. When in holds a byte sequence that is no character
  // of the encoding, returns nothing and sets bad to its offset in in. A character cut off at
  // the end of in is left for the next call, with the rest of its bytes.
  std::optional<std::size_t> convert(std::string_view in, std::string& out, std::size_t& bad);

  const std::string& name() const { return name_; }

 private:
  std::string name_;
  iconv_t cd_;
};

// The hint that follows an error about text that is not UTF-8, when no encoding was named.
extern const char* const kEncodingHint;

class LineInput {
 public:
  // Fills up to size bytes at buffer and gives how many; 0 at the end of the input. Throws when
  // the input cannot be read.
  using Read = std::function<std::size_t(char* buffer, std::size_t size)>;

  // encoding: the input's encoding as iconv names it, or empty for UTF-8. block: the bytes read
  // at a time.
  LineInput(Read read, const std::string& encoding, std::size_t block = 1 << 13);

  enum class Got { Text, LineEnd, InputEnd };

  // The next code points of the current line, replacing text: Got::Text while the line goes on,
  // Got::LineEnd with its last ones (a line end is LF or CR LF; the last line needs none), and
  // Got::InputEnd, with text empty, when no line is left. A UTF-8 byte-order mark at the very
  // start of the input is no part of the first line. Throws InputError on bytes that are not
  // text in the encoding.
  Got next(std::u32string& text);

 private:
  bool fill();  // reads and converts the next block into utf8_; false at the end of the input
  void decode(std::string_view bytes, std::u32string& text);
  [[noreturn]] void not_text(std::size_t byte_in_line) const;

  Read read_;
  std::optional<ToUtf8> convert_;
  std::size_t block_;
  std::string raw_;                       // bytes read and not converted yet (with an encoding)
  std::string utf8_;                      // UTF-8 bytes not yet split into lines
  std::size_t at_ = 0;                    // the next byte of utf8_ to look at
  std::string carry_;                     // the end of the current line held back: a cut character, a CR
  unsigned long line_ = 1;                // the number of the current line
  std::size_t line_bytes_ = 0;            // bytes of the current line decoded so far
  std::size_t raw_offset_ = 0;            // bytes of the input converted so far (with an encoding)
  std::optional<std::size_t> bad_input_;  // where the encoding failed, once utf8_ is used up
  std::string block_bytes_;               // the block being read
  bool line_started_ = false;             // the current line has had a byte, so it gives a line at the end
  bool done_ = false;
};

}  // namespace velquor::cli
