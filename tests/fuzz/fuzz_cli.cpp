// SPDX-License-Identifier: MIT
// velquor-cli's handling of what it is given, on arbitrary bytes: the strict UTF-8 decoder, the
// typed syllable's respelling and the option parser. A decoded text encodes back to the very bytes
// it came from; a rejected one is rejected at the first bad sequence, with everything before it
// valid. A respelt query respells to itself. The parser, given the bytes cut at NUL into
// arguments, returns options or throws UsageError, nothing else. Standard input read a byte at a
// time gives the lines, or the error, it gives read in one block.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "cli/line_input.h"
#include "cli/options.h"
#include "cli/utf8.h"
#include "lookup/syllable_query.h"

namespace {

void fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

void check_query(std::u32string_view typed) {
  const std::u32string query = velquor::syllable_query(typed);
  if (query.size() > 2 * typed.size() + 1) fail("a query grew beyond eh for each ê and a tone digit");
  if (velquor::syllable_query(query) != query) fail("a respelt query changes when respelt again");
}

void check_decoder(std::string_view bytes) {
  std::u32string text;
  if (const auto bad = velquor::cli::decode_utf8(bytes, text)) {
    if (*bad >= bytes.size()) fail("a rejected text is rejected past its end");
    if (velquor::cli::decode_utf8(bytes.substr(0, *bad), text))
      fail("the part before a bad sequence is rejected");
    return;
  }
  for (const char32_t cp : text) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) fail("decoded a code point UTF-8 cannot carry");
  }
  std::string back;
  velquor::cli::append_utf8(text, back);
  if (back != bytes) fail("a decoded text does not encode back to its bytes");
  check_query(text);
}

void check_parser(std::string_view bytes) {
  std::vector<std::string> args;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find('\0', start)) != std::string_view::npos && args.size() < 16;
       start = end + 1) {
    args.emplace_back(bytes.substr(start, end - start));
  }
  if (args.size() < 16) args.emplace_back(bytes.substr(start));
  try {
    velquor::cli::parse_options(args);
  } catch (const velquor::cli::UsageError&) {
  }
}

// The lines of standard input, read in blocks of block bytes, or the error it stops with.
std::vector<std::u32string> lines_in_blocks(std::string_view bytes, std::size_t block, std::string& error) {
  std::size_t at = 0;
  velquor::cli::LineInput in(
      [&](char* buffer, std::size_t size) {
        const std::size_t n = std::min({block, size, bytes.size() - at});
        std::copy_n(bytes.data() + at, n, buffer);
        at += n;
        return n;
      },
      "", block);
  std::vector<std::u32string> lines(1);
  std::u32string text;
  try {
    for (velquor::cli::LineInput::Got got; (got = in.next(text)) != velquor::cli::LineInput::Got::InputEnd;) {
      lines.back() += text;
      if (got == velquor::cli::LineInput::Got::LineEnd) lines.emplace_back();
    }
  } catch (const velquor::cli::InputError& e) {
    error = e.what();
  }
  return lines;
}

// Standard input gives the same lines, or stops with the same error, whether it is read a byte at a
// time or in one block.
void check_blocks(std::string_view bytes) {
  std::string error_by_bytes, error_whole;
  const std::vector<std::u32string> by_bytes = lines_in_blocks(bytes, 1, error_by_bytes);
  const std::vector<std::u32string> whole = lines_in_blocks(bytes, 1 << 16, error_whole);
  if (error_by_bytes != error_whole) fail("read a byte at a time, the input stops with another error");
  if (error_whole.empty() && by_bytes != whole) fail("read a byte at a time, the input gives other lines");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  check_decoder(bytes);
  check_parser(bytes);
  check_blocks(bytes);
  return 0;
}
