// The 3D scene's sharpness held to the frame budget: it starts from the device (at most 2
// pixels per CSS pixel), steps down while the frames stay slow, to 0.5, steps back up while
// they keep up with the display, and never flickers between a scale that is too slow and the one below it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "hosts/common/AdaptiveRenderScale.h"

namespace {

// Plays frames at a given interval for a while; the interval may depend on the scale in use.
double Play(hosts::AdaptiveRenderScale& r, double& now, double seconds, const std::function<double(double)>& interval) {
  const double until = now + seconds * 1000;
  while (now < until) {
    const double ms = interval(r.scale());
    r.Frame(now, ms);
    now += ms;
  }
  return r.scale();
}

TEST(AdaptiveRenderScale, StartsFromTheDeviceAtMostTwoPixelsPerCssPixel) {
  const struct {
    double device, start;
  } cases[] = {{1, 1}, {2, 2}, {2.625, 2}, {3, 2}, {0.3, 0.5}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(hosts::AdaptiveRenderScale(c.device).scale(), c.start) << c.device;
  // a host may start lower, never under the floor nor over the device's ceiling
  EXPECT_DOUBLE_EQ(hosts::AdaptiveRenderScale(2, 1).scale(), 1);
  EXPECT_DOUBLE_EQ(hosts::AdaptiveRenderScale(2, 0.1).scale(), 0.5);
  EXPECT_DOUBLE_EQ(hosts::AdaptiveRenderScale(1, 1.5).scale(), 1);
}

TEST(AdaptiveRenderScale, StepsDownWhileSlowToItsFloorAndBackUpWhenFast) {
  hosts::AdaptiveRenderScale r(2.6);
  double now = 0;
  // a page far too slow at any scale: down step by step, never under 0.5
  EXPECT_DOUBLE_EQ(Play(r, now, 60, [](double) { return 80.0; }), 0.5);
  // then the machine frees up: back to the device's ceiling, once the slow scales are forgotten
  EXPECT_DOUBLE_EQ(Play(r, now, 120, [](double) { return 1000.0 / 60; }), 2);
}

TEST(AdaptiveRenderScale, ASlowScaleIsNotRetriedSoItDoesNotFlicker) {
  hosts::AdaptiveRenderScale r(2);
  double now = 0;
  // frame time follows the pixels: 2 and 1.75 are over budget, 1.5 keeps up with the display
  const auto cost = [](double scale) { return std::max(1000.0 / 60, 7 * scale * scale); };
  EXPECT_DOUBLE_EQ(Play(r, now, 20, cost), 1.5);
  // a minute on: it may try the sharper scale again now and then, but it stands at the one
  // that fits almost all the time
  int fitting = 0;
  for (int k = 0; k < 60; ++k) fitting += Play(r, now, 1, cost) == 1.5;
  EXPECT_GE(fitting, 50);
}

TEST(AdaptiveRenderScale, AWiderBudgetCountsSlowerFramesAsKeepingUp) {
  hosts::AdaptiveRenderScale r(2);
  r.SetBudget(200, 150);
  double now = 0;
  EXPECT_DOUBLE_EQ(Play(r, now, 20, [](double) { return 60.0; }), 2);
  EXPECT_LT(Play(r, now, 20, [](double) { return 300.0; }), 2);
}

TEST(AdaptiveRenderScale, AShortHitchChangesNothing) {
  hosts::AdaptiveRenderScale r(2);
  double now = 0;
  Play(r, now, 5, [](double) { return 1000.0 / 60; });
  Play(r, now, 0.5, [](double) { return 60.0; });
  EXPECT_DOUBLE_EQ(Play(r, now, 5, [](double) { return 1000.0 / 60; }), 2);
}

}  // namespace
