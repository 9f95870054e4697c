/*
 * Stores each frame's interval in a ring that overwrites its oldest entry, and works out the
 * figures only when asked, walking back from the newest.
 */
#include "hosts/common/FrameIntervals.h"

#include <algorithm>
#include <cmath>

namespace hosts {

void FrameIntervals::Frame(double nowMs, double callbackMs) {
  // The first frame, or the first after a reset, only sets the starting time.
  if (lastMs >= 0 && nowMs > lastMs) {
    ring[next] = {nowMs, nowMs - lastMs, callbackMs};
    next = (next + 1) % kCapacity;
    count = std::min(count + 1, kCapacity);
  }
  lastMs = nowMs;
}

FrameIntervals::Figures FrameIntervals::Take() const {
  Figures out;
  if (count == 0) return out;
  std::array<double, kCapacity> intervals;
  double callbacks = 0;
  const double newest = ring[(next + kCapacity - 1) % kCapacity].at;
  for (size_t k = 0; k < count; ++k) {
    const Sample& s = ring[(next + kCapacity - 1 - k) % kCapacity];
    if (newest - s.at > kWindowMs) break;
    intervals[out.frames++] = s.interval;
    callbacks += s.callback;
    // An interval of 50 ms spans three refreshes, so it counts two dropped frames.
    out.dropped += static_cast<uint64_t>(std::max(0.0, std::round(s.interval / kRefreshMs) - 1));
  }
  // The nearest rank: of 10 intervals, 0.5 picks index 4 and 0.95 index 9.
  const auto rank = [&](double fraction) {
    const size_t at = std::min<size_t>(out.frames - 1, static_cast<size_t>(std::ceil(fraction * out.frames)) - 1);
    std::nth_element(intervals.begin(), intervals.begin() + static_cast<long>(at), intervals.begin() + out.frames);
    return intervals[at];
  };
  out.intervalMedianMs = rank(0.5);
  out.intervalP95Ms = rank(0.95);
  out.callbackMs = callbacks / out.frames;
  return out;
}

void FrameIntervals::Reset() {
  next = count = 0;
  lastMs = -1;
}

}  // namespace hosts
