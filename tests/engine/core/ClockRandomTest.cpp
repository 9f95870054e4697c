/*
 * Checks the clock's scaled, real and fixed-step time, then the bounds, spread and repeatability
 * of seeded random integers, using plain objects without a World.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"

TEST(Clock, ScaledAndRealTimeAndTheLongFrameClamp) {
  engine::Clock c;
  c.timeScale = 2;
  c.Advance(0.05);
  EXPECT_FLOAT_EQ(c.deltaTime(), 0.1f);
  EXPECT_FLOAT_EQ(c.unscaledDeltaTime(), 0.05f);
  c.Advance(5.0);  // a stall counts as the longest allowed frame
  // 0.05 plus a stall cut to 0.1 gives 0.15 real seconds, doubled to 0.3 by the scale.
  EXPECT_NEAR(c.unscaledTime(), 0.15, 1e-6);
  EXPECT_NEAR(c.time(), 0.3, 1e-6);
  c.timeScale = 0;
  c.Advance(0.05);
  EXPECT_FLOAT_EQ(c.deltaTime(), 0);
  EXPECT_EQ(c.frameCount(), 3u);
}

TEST(Clock, FixedStepsCatchUpWithGameTime) {
  engine::Clock c;
  int steps = 0;
  // One second in all, so 50 steps means 0.02 s each.
  for (int i = 0; i < 100; ++i) {
    c.Advance(0.01);
    while (c.TakeFixedStep()) ++steps;
  }
  EXPECT_EQ(steps, 50);
  c.inFixedStep = true;
  EXPECT_FLOAT_EQ(c.deltaTime(), c.fixedDeltaTime);
}

TEST(Random, IntegerRangesAreInclusiveExclusiveAndEqualBoundsGiveTheBound) {
  struct Case {
    int lo, hi, expectMin, expectMax;
  };
  // Reversed bounds, as in {7, 2}, give the lower argument, 7.
  const Case cases[] = {{0, 100, 0, 99}, {1, 3, 1, 2}, {5, 5, 5, 5}, {-3, 2, -3, 1}, {7, 2, 7, 7}};
  for (const Case& c : cases) {
    engine::Random r(42);
    int seenMin = INT32_MAX, seenMax = INT32_MIN;
    for (int i = 0; i < 5000; ++i) {
      const int v = r.Range(c.lo, c.hi);
      seenMin = std::min(seenMin, v);
      seenMax = std::max(seenMax, v);
    }
    EXPECT_EQ(seenMin, c.expectMin) << c.lo << ".." << c.hi;
    EXPECT_EQ(seenMax, c.expectMax) << c.lo << ".." << c.hi;
  }
}

TEST(Random, UniformAndSeeded) {
  engine::Random a(7), b(7), c(8);
  std::map<int, int> counts;
  bool differs = false;
  for (int i = 0; i < 30000; ++i) {
    // Each generator draws once per pass, or the two seeded alike would fall out of step.
    const int v = a.Range(0, 3);
    EXPECT_EQ(v, b.Range(0, 3));
    differs |= v != c.Range(0, 3);
    ++counts[v];
  }
  EXPECT_TRUE(differs);
  // A third of 30000 draws, with slack for chance.
  for (auto [v, n] : counts) EXPECT_NEAR(n, 10000, 400) << v;
}
