// SPDX-License-Identifier: MIT
// UTF-8, the command line's text encoding, to and from the core's code points.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velquor::cli {

// Decodes strict UTF-8 into out (replacing its contents). On malformed input (a bad lead or
// continuation byte, an overlong form, a surrogate, a value above U+10FFFF, a truncated sequence)
// returns the byte offset of the first bad sequence and leaves out unspecified.
std::optional<std::size_t> decode_utf8(std::string_view bytes, std::u32string& out);

// Appends the UTF-8 form of text to out. Code points that UTF-8 cannot carry (surrogates, values
// above U+10FFFF) are written as U+FFFD.
void append_utf8(std::u32string_view text, std::string& out);

}  // namespace velquor::cli
