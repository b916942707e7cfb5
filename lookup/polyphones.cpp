// SPDX-License-Identifier: MIT
#include "polyphones.h"

namespace velquor {

std::u32string_view polyphone_reading(std::u32string_view, std::u32string_view, char32_t, std::u32string_view,
                                      std::u32string_view) {
  return {};
}

}  // namespace velquor
