// SPDX-License-Identifier: MIT
// Joins the pieces of a lookup's answer with a separator: no separator in front of the first
// piece, whatever the separator's length.
#pragma once

#include <string>
#include <string_view>

namespace velquor {

class Joiner {
 public:
  explicit Joiner(std::u32string_view sep) : sep_(sep) {}
  // A piece may come in two parts, written together with no separator between them.
  void add(std::u32string_view piece, std::u32string_view more = {}) {
    if (!first_) out_ += sep_;
    out_ += piece;
    out_ += more;
    first_ = false;
  }
  std::u32string take() { return std::move(out_); }

 private:
  std::u32string_view sep_;
  std::u32string out_;
  bool first_ = true;
};

}  // namespace velquor
