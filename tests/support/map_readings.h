// SPDX-License-Identifier: MIT
// Every reading of a few characters, most used first, as a test lists them: a fixture standing in
// for the readings table.
#pragma once

#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "lookup/every_reading.h"

namespace velquor {

class MapReadings : public ReadingSource {
 public:
  explicit MapReadings(std::map<char32_t, std::vector<std::u32string>> readings)
      : readings_(std::move(readings)) {}
  std::span<const std::u32string> readings_of(char32_t ch) override {
    const auto found = readings_.find(ch);
    if (found == readings_.end()) return {};
    return found->second;
  }

 private:
  std::map<char32_t, std::vector<std::u32string>> readings_;
};

}  // namespace velquor
