// SPDX-License-Identifier: MIT
// Smoke tests over the shipped data.dat: it loads, has the documented shape and gives the
// answers a user of the dictionary expects.
#include <gtest/gtest.h>

#include "dict/chartests.h"
#include "dict/readin.h"
#include "lookup/lookup.h"

#ifndef VELQUOR_DATA_FILE
#error "VELQUOR_DATA_FILE must name the shipped data file"
#endif

namespace velquor {
namespace {

class ShippedData : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { tables_ = new Tables(readin(VELQUOR_DATA_FILE)); }
  static void TearDownTestSuite() { delete tables_; }
  static const Tables& t() { return *tables_; }

 private:
  static inline Tables* tables_ = nullptr;
};

TEST_F(ShippedData, Shape) {
  EXPECT_EQ(t().pytab.size(), 34354u);
  EXPECT_GE(t().bhtab.size(), 34353u);
  EXPECT_EQ(t().pytab.find(U'\uFFFD'), std::u32string::npos);
  EXPECT_EQ(t().bhtab.find(U'\uFFFD'), std::u32string::npos);
}

// Every entry is a Chinese character followed by letters and a tone digit 1-5 (pinyin) or by a
// decimal count (strokes), and ends where the next character begins.
TEST_F(ShippedData, EveryEntryIsWellFormed) {
  const std::u32string& py = t().pytab;
  for (std::size_t i = 0; i < py.size();) {
    ASSERT_FALSE(ischn(py[i])) << "entry at " << i;
    const std::u32string_view run = entry_run(py, i);
    ASSERT_GE(run.size(), 2u) << "entry at " << i;
    EXPECT_TRUE(run.back() >= U'1' && run.back() <= U'5') << "entry at " << i;
    for (std::size_t k = 0; k + 1 < run.size(); ++k) EXPECT_TRUE(run[k] >= U'a' && run[k] <= U'z');
    i += 1 + run.size();
  }
  const std::u32string& bh = t().bhtab;
  for (std::size_t i = 0; i < bh.size();) {
    ASSERT_FALSE(ischn(bh[i])) << "entry at " << i;
    const std::u32string_view run = entry_run(bh, i);
    ASSERT_FALSE(run.empty()) << "entry at " << i;
    for (char32_t d : run) EXPECT_TRUE(d >= U'0' && d <= U'9');
    i += 1 + run.size();
  }
}

TEST_F(ShippedData, EverydayAnswers) {
  EXPECT_EQ(ftfindpy(t(), U"你好", {}), U"ni hao");
  EXPECT_EQ(ftfindpy(t(), U"绿色", {true, U" ", true}), U"lv4 se4");
  EXPECT_EQ(ftbh(t(), U"中国", {}), U"12");
  EXPECT_EQ(ftbh(t(), U"氵艹", {false, U","}), U"3,3");
  EXPECT_EQ(pyfingft(t(), U"ni3").substr(0, 1), U"你");
  EXPECT_EQ(pyfingft(t(), U"shi4").substr(0, 1), U"是");
  EXPECT_EQ(pyfingft(t(), U"de5").substr(0, 1), U"的");
}

}  // namespace
}  // namespace velquor
