/*
 * Builds a world-space capsule from object-space fields, along a chosen axis of the object.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

Shape CapsuleCollider::ComputeShape() const {
  const Pose& pose = WorldPose();
  // A direction outside 0 to 2 falls back to y.
  const int along = direction >= 0 && direction < 3 ? direction : 1;
  const int side1 = (along + 1) % 3, side2 = (along + 2) % 3;
  Shape s;
  s.type = ShapeType::Capsule;
  s.center = pose.Point(center);
  s.axes = glm::mat3(pose.axes[side1], pose.axes[along], pose.axes[side2]);
  s.radius = std::abs(radius) * std::max(pose.scale[side1], pose.scale[side2]);
  // The caps count in the height: height 2, radius 0.5, scale 1 leaves 0.5; too short a height
  // leaves a sphere.
  s.halfHeight = std::max(0.5f * std::abs(height) * pose.scale[along] - s.radius, 0.0f);
  return s;
}

int CapsuleCollider::ShapeFields(float* out) const {
  out[0] = center.x, out[1] = center.y, out[2] = center.z;
  out[3] = radius, out[4] = height, out[5] = static_cast<float>(direction);
  return 6;
}

}  // namespace engine
