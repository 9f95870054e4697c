#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` around `center`, both in the object's own space; it turns and scales with
// the object.
class BoxCollider : public Collider {
 public:
  BoxCollider() = default;
  explicit BoxCollider(const Vec3& size, const Vec3& center = Vec3(0)) : center(center), size(size) {}

  Vec3 center{0};
  Vec3 size{1};

  Shape ComputeShape() const override;

  int ShapeFields(float* out) const override;
};

}  // namespace engine
