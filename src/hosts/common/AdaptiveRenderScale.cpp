/*
 * Turns the median frame interval into steps of the render scale. Two timers note since when the
 * frames have been slow or fast, and one that reaches its hold time moves the scale a step. Each
 * step clears both timers and starts a new settling time.
 */
#include "hosts/common/AdaptiveRenderScale.h"

#include <algorithm>

namespace hosts {

AdaptiveRenderScale::AdaptiveRenderScale(double deviceRatio, double start)
    : top(std::clamp(deviceRatio, kFloor, kCeiling)), current(start > 0 ? std::clamp(start, kFloor, top) : top) {}

double AdaptiveRenderScale::Frame(double nowMs, double medianIntervalMs) {
  if (changedAt < 0) changedAt = nowMs;
  if (tooSlowScale > 0 && nowMs - tooSlowAt > kRememberMs) tooSlowScale = 0;
  // the frames measured since the last step are not yet all at the scale now in use
  if (nowMs - changedAt < kSettleMs) {
    slowSince = fastSince = -1;
    return current;
  }
  const bool slow = medianIntervalMs > budget;
  const bool fast = medianIntervalMs > 0 && medianIntervalMs < headroom;
  if (!slow) slowSince = -1;
  else if (slowSince < 0) slowSince = nowMs;
  if (!fast) fastSince = -1;
  else if (fastSince < 0) fastSince = nowMs;

  double next = current;
  // After 2 proves too slow the scale drops to 1.75, and 2 is refused until its memory lapses; the
  // fast timer keeps running meanwhile.
  if (slow && nowMs - slowSince >= kSlowHoldMs && current > kFloor) {
    tooSlowScale = current;
    tooSlowAt = nowMs;
    next = std::max(kFloor, current - kStep);
  } else if (fast && nowMs - fastSince >= kFastHoldMs && current < top) {
    const double up = std::min(top, current + kStep);
    if (tooSlowScale == 0 || up < tooSlowScale) next = up;
  }
  if (next != current) {
    current = next;
    changedAt = nowMs;
    slowSince = fastSince = -1;
  }
  return current;
}

}  // namespace hosts
