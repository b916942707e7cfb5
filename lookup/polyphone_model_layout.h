// SPDX-License-Identifier: MIT
// The layout of a compiled polyphone model: the one definition shared by its writer
// (compile_polyphone_model, run by tools/compile_polyphones.cpp in the build) and its reader
// (load_compiled_polyphone_model). The model is the payload of a checked container
// (dict/checked_table.h), so a changed, cut or grown file is refused before any of this is read.
// The text the model is compiled from, data/polyphone-model.txt, is the one to review.
//
// The payload, section after section, with no padding (every structure is made of bytes):
//   ModelHeader                  the kind of model, the answer's head start and the counts below
//   ModelRule rules[rule_count]  grouped by character in code point order; a decision list's in
//                                the order they are tried; weights with a character's rules for it
//                                standing alone before those for it inside a word
//   LittleU32 pool[pool_length]  the code points of the rules' values and readings, which the
//                                rules point into; a character's rules share each reading's
//
// The rules are read in place from the mapped file: a model is ready without a parse. The pool is
// decoded to code points once, so the rules' values can be compared with the text's.
#pragma once

#include <cstdint>

#include "dict/checked_table.h"
#include "dict/little_endian.h"

namespace velquor {

inline constexpr TableKind kPolyphoneModelKind{"VQPOLYM2", 2, "polyphone model"};

struct ModelHeader {
  LittleU32 weighted;  // 1: log-linear weights; 0: a decision list
  LittleU32 bonus;     // for weights: the dictionary's answer's head start, in hundredths
  LittleU32 rule_count;
  LittleU32 pool_length;
};

struct ModelRule {
  LittleU32 ch;          // the character the rule reads
  LittleU32 value_at;    // in the pool: what the feature must be
  LittleU32 reading_at;  // in the pool: the reading the rule gives
  LittleU32 weight;      // for weights, in hundredths, as a two's complement; 0 in a list
  LittleU16 value_length;
  std::uint8_t reading_length;
  std::uint8_t feature;  // PolyphoneModel::Feature
  std::uint8_t slot;     // for weights: which of its character's readings, in order of first use
  std::uint8_t reserved[3];
};

static_assert(sizeof(ModelHeader) == 16 && sizeof(ModelRule) == 24);

}  // namespace velquor
