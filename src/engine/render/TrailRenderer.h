#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A ribbon left behind a moving object for `time` seconds, narrowing from startWidth to
// endWidth. Each frame while emitting it keeps the object's position, in a ring of fixed size,
// and the renderer draws the ribbon through them.
class TrailRenderer : public Component {
 public:
  float time = 0.3f;
  float startWidth = 0.4f;
  float endWidth = 0.0f;
  Vec4 color{1, 1, 1, 1};
  bool emitting = true;

  struct Point {
    Vec3 position;
    double at;
  };
  static constexpr int kCapacity = 32;

  // The kept points, newest first, that are younger than `time` at game time `now`.
  int PointCount() const { return count; }
  const Point& PointAt(int newestFirst) const {
    return points[static_cast<size_t>((head - newestFirst + kCapacity) % kCapacity)];
  }

  void OnEnable() override;
  void Update() override;

 private:
  std::array<Point, kCapacity> points{};
  int head = 0;
  int count = 0;
};

}  // namespace engine
