// SPDX-License-Identifier: MIT
// The one text field that data.dat holds, picked from the raw bytes before decoding.
#pragma once

#include <optional>
#include <string_view>

namespace velquor {

// Leading blanks (spaces and tabs) are skipped. A field that opens with a double quote runs to
// the next double quote, or to the end of the file when none follows; commas and line breaks
// inside belong to it, the quotes do not. Any other field runs to the first comma, line break or
// the end of the file, and loses its trailing blanks. Everything after the field is ignored.
// Returns nothing when the bytes hold only blanks. Every delimiter is ASCII below 0x40, which is
// never part of a GBK character, so this works on the undecoded bytes.
std::optional<std::string_view> first_field(std::string_view bytes);

}  // namespace velquor
