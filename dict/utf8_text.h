// SPDX-License-Identifier: MIT
// UTF-8 to code points and back, for text the data files hold (checked UTF-8 when they were made).
#pragma once

#include <string>
#include <string_view>

namespace velquor {

// Decodes UTF-8; a malformed sequence gives U+FFFD for its first byte and goes on.
std::u32string utf8_to_text(std::string_view utf8);
// Encodes code points as UTF-8 (a surrogate or a value past U+10FFFF as U+FFFD).
std::string text_to_utf8(std::u32string_view text);
// The length of the valid UTF-8 prefix of bytes: bytes.size() when all of it is valid.
std::size_t valid_utf8_length(std::string_view bytes);

}  // namespace velquor
