// SPDX-License-Identifier: MIT
// velquor-cli define: the meaning lookups of lookup/definitions.h written for people or, with
// --json, for programs.
#pragma once

#include <string>
#include <string_view>

#include "dict/definitions.h"
#include "options.h"

namespace velquor::cli {

class DefineAnswerer {
 public:
  DefineAnswerer(const DefinitionTable& table, const Options& options) : t_(table), o_(options) {}
  // The answer to one query, UTF-8, each line ended by '\n'; empty in text form when nothing is
  // found (the JSON form still says so, with no entries).
  std::string operator()(std::u32string_view query);
  bool found_nothing() const { return found_nothing_; }

 private:
  const DefinitionTable& t_;
  const Options& o_;
  bool found_nothing_ = false;
};

}  // namespace velquor::cli
