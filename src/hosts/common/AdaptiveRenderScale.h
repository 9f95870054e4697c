#pragma once

namespace hosts {

// How sharp the 3D scene is drawn, held to the frame budget: its pixels per CSS pixel (the
// user interface always draws at the screen's full density over it). It starts from the
// device, at most 2; when the real frames stay slower than the budget it steps down, to a
// floor of 0.5, and when they keep up with the display it tries a step back up. Each step waits until the
// frames measured are all at the new scale, and a scale that was too slow is not tried again
// for a while, so the picture never flickers between two sharpnesses.
class AdaptiveRenderScale {
 public:
  static constexpr double kCeiling = 2;
  static constexpr double kFloor = 0.5;
  static constexpr double kStep = 0.25;
  static constexpr double kBudgetMs = 20;      // slower than this: too slow
  // frames at the display's own rate (a 60 Hz refresh, with a little jitter) leave room to
  // try a sharper scale: a display's refresh caps the intervals, so no faster figure is seen
  static constexpr double kHeadroomMs = 18;
  static constexpr double kSettleMs = 2500;    // frames measured after a step before the next
  static constexpr double kSlowHoldMs = 1000;  // a slow stretch this long steps down
  static constexpr double kFastHoldMs = 4000;  // a fast stretch this long steps up
  static constexpr double kRememberMs = 20000; // a scale found too slow stays out of reach

  // From the device's pixels per CSS pixel; a host may start lower (a large desktop window
  // starts at the scale software GL keeps up with) and let the frames take it up.
  explicit AdaptiveRenderScale(double deviceRatio, double start = 0);

  // Once a frame, at nowMs, with the median of the recent frame intervals; returns the scale
  // to draw the next frame at.
  double Frame(double nowMs, double medianIntervalMs);
  double scale() const { return current; }
  // Another budget than a 60 Hz display's (QA's lever: a test on a slow machine gives a wide one).
  void SetBudget(double budgetMs, double headroomMs) {
    budget = budgetMs;
    headroom = headroomMs;
  }
  double ceiling() const { return top; }

 private:
  double top;
  double current;
  double budget = kBudgetMs, headroom = kHeadroomMs;
  double changedAt = -1;       // when the last step was taken
  double slowSince = -1, fastSince = -1;
  double tooSlowScale = 0;     // the lowest scale seen too slow lately, 0 for none
  double tooSlowAt = 0;
};

}  // namespace hosts
