#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/Random.h"

using engine::Random;

// The reference PCG32 demo (state seed 42, stream 54) is not our fixed stream, so pin
// our own first draws: a changed generator would silently change every saved seed.
TEST(RandomTest, SameSeedSameDrawsAndPinnedSequence) {
  Random a(12345), b(12345), c(12346);
  std::vector<uint32_t> da, db, dc;
  for (int i = 0; i < 8; ++i) {
    da.push_back(a.NextU32());
    db.push_back(b.NextU32());
    dc.push_back(c.NextU32());
  }
  EXPECT_EQ(da, db);
  EXPECT_NE(da, dc);

  // Worked out independently from the published PCG32 step and output function.
  EXPECT_EQ(da[0], 0x5421840fu);
  EXPECT_EQ(da[1], 0xbca9019bu);
  EXPECT_EQ(da[2], 0xc8519e77u);

  a.Seed(12345);
  EXPECT_EQ(a.NextU32(), da[0]);
}

TEST(RandomTest, EmptyOrInvertedRangeGivesMinWithoutDrawing) {
  Random r(1), ref(1);
  EXPECT_EQ(r.Next(5, 5), 5);
  EXPECT_EQ(r.Next(9, 3), 9);
  EXPECT_EQ(r.NextU32(), ref.NextU32());
}

TEST(RandomTest, DrawsStayInRangeAndCoverIt) {
  struct Case {
    int lo, hi;
  };
  const Case cases[] = {{0, 1}, {0, 2}, {-3, 4}, {0, 100}, {INT_MIN, INT_MAX}, {INT_MAX - 1, INT_MAX}};
  Random r(7);
  for (const auto& c : cases) {
    int64_t span = static_cast<int64_t>(c.hi) - c.lo;
    std::vector<int> seen(span <= 100 ? span : 0, 0);
    for (int i = 0; i < 2000; ++i) {
      int v = r.Next(c.lo, c.hi);
      ASSERT_GE(v, c.lo);
      ASSERT_LT(v, c.hi);
      if (!seen.empty()) seen[v - c.lo]++;
    }
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_GT(seen[i], 0) << c.lo << ".." << c.hi << " misses " << i;
  }
}

TEST(RandomTest, NextDoubleInUnitInterval) {
  Random r(99);
  double sum = 0;
  for (int i = 0; i < 10000; ++i) {
    double d = r.NextDouble();
    ASSERT_GE(d, 0.0);
    ASSERT_LT(d, 1.0);
    sum += d;
  }
  EXPECT_NEAR(sum / 10000, 0.5, 0.02);
}

TEST(RandomTest, GlobalIsOneSeedableInstance) {
  Random::Global().Seed(5);
  int first = Random::Global().Next(0, 1000000);
  Random::Global().Seed(5);
  EXPECT_EQ(&Random::Global(), &Random::Global());
  EXPECT_EQ(Random::Global().Next(0, 1000000), first);
}
