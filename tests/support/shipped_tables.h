// SPDX-License-Identifier: MIT
// The build's own data files (data.dat, words.dat, polyphone-model.dat), loaded once for every
// test of a program that reads real text through them. The test target names the files with
// VELQUOR_DATA_FILE, VELQUOR_WORDS_FILE and VELQUOR_POLYPHONE_MODEL_FILE.
#pragma once

#include "dict/readin.h"
#include "dict/tables.h"
#include "dict/words.h"
#include "lookup/polyphone_model.h"

namespace velquor {

struct ShippedTables {
  Tables tables;
  WordTable words;
  PolyphoneModel model;
};

inline const ShippedTables& shipped_tables() {
  static const ShippedTables shipped{readin(VELQUOR_DATA_FILE), load_words(VELQUOR_WORDS_FILE),
                                     load_compiled_polyphone_model(VELQUOR_POLYPHONE_MODEL_FILE)};
  return shipped;
}

}  // namespace velquor
