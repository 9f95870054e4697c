/*
 * Turns an object-space centre and radius into a world-space sphere.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

Shape SphereCollider::ComputeShape() const {
  const Pose& pose = WorldPose();
  // Scale (1, 3, 2) turns radius 0.5 into 1.5.
  const float scale = std::max(pose.scale.x, std::max(pose.scale.y, pose.scale.z));
  return Shape::Sphere(pose.Point(center), std::abs(radius) * scale);
}

// `out` must have room for four floats.
int SphereCollider::ShapeFields(float* out) const {
  out[0] = center.x, out[1] = center.y, out[2] = center.z, out[3] = radius;
  return 4;
}

}  // namespace engine
