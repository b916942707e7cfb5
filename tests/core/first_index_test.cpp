// SPDX-License-Identifier: MIT
// The index of first occurrences: the first of each character wins, wherever it stands, in the
// flat array of the BMP or past it, where positions no longer fit the array's entries.
#include "dict/first_index.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace velquor {
namespace {

struct Found {
  char32_t ch;
  std::size_t pos;
};

void expect_positions(const FirstIndex& index, std::initializer_list<Found> cases) {
  for (const Found& c : cases) {
    SCOPED_TRACE(static_cast<unsigned>(c.ch));
    EXPECT_EQ(index.find(c.ch), c.pos);
  }
}

TEST(FirstIndex, FindsTheFirstOccurrenceAnywhereInALongTable) {
  // 70,000 characters of 丁, with others placed at the last position the flat array can hold
  // (65,534), the first it cannot (65,535) and further on; 乙 again after its first place.
  std::u32string table(70000, U'丁');
  table[1] = U'丙';
  table[65534] = U'甲';
  table[65535] = U'乙';
  table[65536] = U'甲';
  table[69000] = U'乙';
  table[69999] = U'\U00020000';
  table[3] = U'n';  // a sign from 0 to z: never indexed
  expect_positions(FirstIndex(table), {{U'丁', 0},
                                       {U'丙', 1},
                                       {U'甲', 65534},
                                       {U'乙', 65535},
                                       {U'n', FirstIndex::npos},
                                       {U'\U00020000', 69999},
                                       {U'戊', FirstIndex::npos}});
  EXPECT_EQ(FirstIndex().find(U'丁'), FirstIndex::npos);  // an empty index finds nothing
}

TEST(FirstIndex, AShortTableFindsCharactersOfEveryPlane) {
  // Every character of the BMP fits the flat array; one above it goes to the map all the same.
  expect_positions(FirstIndex(U"丁\U00020000丙，"), {{U'丁', 0},
                                                     {U'\U00020000', 1},
                                                     {U'丙', 2},
                                                     {U'，', 3},
                                                     {U'戊', FirstIndex::npos},
                                                     {U'。', FirstIndex::npos},
                                                     {U'\U00020001', FirstIndex::npos}});
}

}  // namespace
}  // namespace velquor
