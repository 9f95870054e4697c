#pragma once
#include <vector>

namespace engine {

// How a curve goes on outside its keys.
enum class WrapMode { Clamp, Loop, PingPong };

// A designer's curve of one float over time: keys with in and out tangents, joined by cubic
// Hermite pieces, and a wrap mode before the first key and after the last one. Evaluating
// allocates nothing.
class AnimationCurve {
 public:
  struct Key {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key
    float outTangent = 0;  // slope leaving it
  };

  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Key> keys);

  // Keys with flat tangents, or with the tangents that make the curve smooth through them.
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  static AnimationCurve Smooth(std::vector<Key> keys);  // tangents set from the neighbours

  WrapMode preWrapMode = WrapMode::Clamp;
  WrapMode postWrapMode = WrapMode::Clamp;

  // Adds a key, keeping the keys in time order; returns its index.
  int AddKey(Key key);
  const std::vector<Key>& keys() const { return keyList; }
  int length() const { return static_cast<int>(keyList.size()); }

  // The curve's value at a time; 0 for a curve without keys.
  float Evaluate(float time) const;

 private:
  float Wrap(float time) const;
  std::vector<Key> keyList;
};

}  // namespace engine
