// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "dict/checked_table.h"

namespace velquor::testing {

// A sealed table with bytes of its payload overwritten: each 4 bytes of patches name a 24-bit
// offset (taken modulo the payload's length) and the byte to write there. With seal_again the
// damaged payload is sealed afresh, as a faulty writer would leave it, so only the reader's own
// checks stand between it and the lookups; without, the old header is kept and the checksum must
// refuse any change.
std::string damaged_table(const std::string& sealed, std::string_view patches, bool seal_again,
                          const TableKind& kind);

}  // namespace velquor::testing
