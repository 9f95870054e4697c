#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A capsule around `center` (object space), `height` long from end to end (the end caps
// included) along the object's own axis `direction` (0 x, 1 y, 2 z). The height follows the
// scale along that axis, the radius the larger of the other two.
class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() = default;
  CapsuleCollider(float radius, float height, const Vec3& center = Vec3(0), int direction = 1)
      : center(center), radius(radius), height(height), direction(direction) {}

  Vec3 center{0};
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;

  Shape ComputeShape() const override;

  int ShapeFields(float* out) const override;
};

}  // namespace engine
