/*
 * Turns a list of keys into a value at a given time. Evaluate first folds the time into the keyed
 * span through Wrap, then finds the two keys around it and blends them with a cubic Hermite. The
 * binary searches rely on keys in time order, which the constructor and AddKey maintain.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Key> keys) : keyList(std::move(keys)) {
  // Stable, so keys sharing a time keep their given order and the later one counts from that time
  // on.
  std::stable_sort(keyList.begin(), keyList.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::Smooth(std::vector<Key> keys) {
  AnimationCurve curve(std::move(keys));
  auto& k = curve.keyList;
  for (size_t i = 0; i < k.size(); ++i) {
    float slope = 0;
    if (i > 0 && i + 1 < k.size()) {
      // Keys (0, 0), (1, 3), (2, 2) give the middle one a slope of (2 - 0) / 2 = 1; the end keys
      // stay flat.
      const float dt = k[i + 1].time - k[i - 1].time;
      slope = dt != 0 ? (k[i + 1].value - k[i - 1].value) / dt : 0.0f;
    }
    k[i].inTangent = k[i].outTangent = slope;
  }
  return curve;
}

int AnimationCurve::AddKey(Key key) {
  auto at = std::upper_bound(keyList.begin(), keyList.end(), key.time,
                             [](float t, const Key& k) { return t < k.time; });
  return static_cast<int>(keyList.insert(at, key) - keyList.begin());
}

float AnimationCurve::Wrap(float time) const {
  const float first = keyList.front().time;
  const float last = keyList.back().time;
  const float span = last - first;
  if (time >= first && time <= last) return time;
  const WrapMode mode = time < first ? preWrapMode : postWrapMode;
  if (mode == WrapMode::Clamp || span <= 0) return std::clamp(time, first, last);
  const float offset = time - first;
  if (mode == WrapMode::Loop) {
    float m = std::fmod(offset, span);
    // fmod keeps the sign: over keys 0 to 2, time -0.5 gives -0.5 and becomes 1.5.
    if (m < 0) m += span;
    return first + m;
  }
  // ping-pong: forwards over even spans, backwards over odd ones
  float m = std::fmod(std::fabs(offset), 2 * span);
  // Over keys 0 to 2, time 3 leaves m at 3, which folds back to 1.
  if (m > span) m = 2 * span - m;
  return first + m;
}

float AnimationCurve::Evaluate(float time) const {
  if (keyList.empty()) return 0;
  if (keyList.size() == 1) return keyList.front().value;
  const float t = Wrap(time);
  auto next = std::upper_bound(keyList.begin(), keyList.end(), t, [](float v, const Key& k) { return v < k.time; });
  if (next == keyList.begin()) return keyList.front().value;
  if (next == keyList.end()) return keyList.back().value;
  const Key& a = *(next - 1);
  const Key& b = *next;
  const float dt = b.time - a.time;
  if (dt <= 0) return b.value;
  if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;  // a stepped key holds
  const float s = (t - a.time) / dt;
  const float s2 = s * s, s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  // Tangents are slopes per unit of time while s runs from 0 to 1, hence the dt factor.
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace engine
