// SPDX-License-Identifier: MIT
// Small polyphone models for the tests, written as tools/mkpolyphones.py writes them.
#pragma once

#include <string>
#include <string_view>

namespace velquor::testing {

// The bytes of a model file holding these rule lines (UTF-8, each ending in LF), behind the header
// the reader checks: the number of rules (lines not starting with #) and the checksum.
std::string make_model_file(std::string_view rule_lines);

// The bytes of a weighted model holding these weight lines, behind its header: the number of
// weights, the dictionary's bonus (hundredths) and the checksum.
std::string make_weights_file(std::string_view weight_lines, int bonus);

}  // namespace velquor::testing
