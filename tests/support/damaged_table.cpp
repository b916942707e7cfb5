// SPDX-License-Identifier: MIT
#include "damaged_table.h"

namespace velquor::testing {

// A sealed string no longer than the header leaves an empty payload and is returned unchanged;
// patch bytes left over, fewer than four, are ignored.
std::string damaged_table(const std::string& sealed, std::string_view patches, bool seal_again,
                          const TableKind& kind) {
  const std::string header = sealed.substr(0, sizeof(TableHeader));
  std::string payload = sealed.substr(header.size());
  if (payload.empty()) return sealed;
  for (std::size_t k = 0; k + 4 <= patches.size(); k += 4) {
    const auto b = [&](std::size_t i) {
      return static_cast<std::size_t>(static_cast<unsigned char>(patches[k + i]));
    };
    // Bytes 01 02 03 give offset 66051, which over a 1000-byte payload writes byte 51.
    payload[((b(0) << 16) | (b(1) << 8) | b(2)) % payload.size()] = patches[k + 3];
  }
  return seal_again ? seal_table(kind, payload) : header + payload;
}

}  // namespace velquor::testing
