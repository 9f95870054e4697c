#include "engine/anim/Timeline.h"

#include <algorithm>

namespace engine {

Timeline& Timeline::AddSignal(float time, std::string method) {
  // after every signal of the same moment, so calls at one moment keep the designer's order
  auto at = std::upper_bound(signals.begin(), signals.end(), time,
                             [](float t, const Signal& s) { return t < s.time; });
  signals.insert(at, Signal{time, std::move(method)});
  duration = std::max(duration, time);
  return *this;
}

Timeline& Timeline::AddClip(float start, Motion motion) {
  duration = std::max(duration, start + motion.duration);
  clips.push_back(Clip{start, std::move(motion)});
  return *this;
}

}  // namespace engine
