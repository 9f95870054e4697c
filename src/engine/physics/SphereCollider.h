#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A sphere around `center` (object space); its radius grows with the object's largest scale.
class SphereCollider : public Collider {
 public:
  SphereCollider() = default;
  explicit SphereCollider(float radius, const Vec3& center = Vec3(0)) : center(center), radius(radius) {}

  Vec3 center{0};
  float radius = 0.5f;

  Shape ComputeShape() const override;

  int ShapeFields(float* out) const override;
};

}  // namespace engine
