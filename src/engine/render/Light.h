#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A point or directional light the renderer reads each frame.
class Light : public Component {
 public:
  enum class Type { Point, Directional };
  Type type = Type::Point;
  Vec3 color{1, 0.8f, 0.6f};
  float intensity = 1.0f;
  float range = 10.0f;
};

}  // namespace engine
