// The frame figures a host reports: the real intervals between frames over the last two
// seconds, the frames the display went without a new picture, and the callback's own time.
#include <gtest/gtest.h>

#include <vector>

#include "hosts/common/FrameIntervals.h"

namespace {

hosts::FrameIntervals Played(const std::vector<double>& intervals, double callbackMs = 3) {
  hosts::FrameIntervals f;
  double at = 1000;
  f.Frame(at, callbackMs);
  for (double d : intervals) f.Frame(at += d, callbackMs);
  return f;
}

TEST(FrameIntervals, ReportsTheIntervalsAPlayerSeesNotTheCallbacksTime) {
  const struct {
    const char* what;
    std::vector<double> intervals;
    double median, p95;
    uint64_t dropped;
  } cases[] = {
      {"a steady 60 Hz", std::vector<double>(100, 1000.0 / 60), 1000.0 / 60, 1000.0 / 60, 0},
      // one frame in ten takes three refreshes: two frames dropped each time
      {"a hitch every tenth frame", [] {
         std::vector<double> v;
         for (int k = 0; k < 100; ++k) v.push_back(k % 10 == 9 ? 50 : 1000.0 / 60);
         return v;
       }(), 1000.0 / 60, 50, 20},
      {"a slow page", std::vector<double>(20, 98), 98, 98, 100},
  };
  for (const auto& c : cases) {
    const hosts::FrameIntervals::Figures got = Played(c.intervals).Take();
    EXPECT_NEAR(got.intervalMedianMs, c.median, 1e-9) << c.what;
    EXPECT_NEAR(got.intervalP95Ms, c.p95, 1e-9) << c.what;
    EXPECT_EQ(got.dropped, c.dropped) << c.what;
    EXPECT_DOUBLE_EQ(got.callbackMs, 3) << c.what;
  }
}

TEST(FrameIntervals, ForgetsFramesOlderThanTwoSeconds) {
  // three slow seconds, then two fast ones: only the fast ones are in the figures
  std::vector<double> intervals(30, 100);
  intervals.insert(intervals.end(), 120, 1000.0 / 60);
  const hosts::FrameIntervals::Figures got = Played(intervals).Take();
  EXPECT_NEAR(got.intervalP95Ms, 1000.0 / 60, 1e-9);
  EXPECT_EQ(got.dropped, 0u);
  EXPECT_LE(got.frames, 121);
}

TEST(FrameIntervals, AFirstFrameOrAClockThatStandsGivesNoInterval) {
  hosts::FrameIntervals f;
  EXPECT_EQ(f.Take().frames, 0);
  f.Frame(5, 1);
  f.Frame(5, 1);  // the same timestamp twice (a browser's first frames)
  EXPECT_EQ(f.Take().frames, 0);
  f.Frame(21, 1);
  EXPECT_EQ(f.Take().frames, 1);
  EXPECT_DOUBLE_EQ(f.Take().intervalMedianMs, 16);
}

}  // namespace
