// SPDX-License-Identifier: MIT
// The valid name a mistyped one most likely meant, for "did you mean" hints.
#pragma once

#include <span>
#include <string_view>

namespace velquor::cli {

// The name of names nearest to typed, or an empty view when none is near enough to suggest.
// Leading dashes and a value after "=" are ignored on both sides, so "-e" finds "--each" and
// "--sepp=," finds "--sep". A name counts as near when one of the two starts with the other
// ("--tone", "--separator") or when few edits turn one into the other: none for one or two
// letters, one (a letter added, dropped, changed, or two neighbours swapped) up to five letters,
// two beyond. Ties go to the name listed first.
std::string_view nearest_name(std::string_view typed, std::span<const std::string_view> names);

}  // namespace velquor::cli
