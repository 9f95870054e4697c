/*
 * Clamps and scales each frame's time, then hands out fixed steps one by one until they catch up.
 */
#include "engine/core/Clock.h"

#include <algorithm>

namespace engine {

void Clock::Advance(double realSeconds) {
  realDelta = std::clamp(realSeconds, 0.0, static_cast<double>(maximumDeltaTime));
  scaledDelta = realDelta * std::max(0.0f, timeScale);
  realTime += realDelta;
  scaledTime += scaledDelta;
  ++frames;
}

bool Clock::TakeFixedStep() {
  // The tolerance accepts a step that rounding left just short.
  if (fixedClock + fixedDeltaTime > scaledTime + kTimeTolerance) return false;
  fixedClock += fixedDeltaTime;
  ++fixedSteps;
  return true;
}

}  // namespace engine
