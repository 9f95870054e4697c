/*
 * Turns height, radius and direction into a world capsule whose own axis is the middle column.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

Shape CapsuleCollider::ComputeShape() const {
  const Pose& pose = WorldPose();
  const int along = direction >= 0 && direction < 3 ? direction : 1;
  const int side1 = (along + 1) % 3, side2 = (along + 2) % 3;
  Shape s;
  s.type = ShapeType::Capsule;
  s.center = pose.Point(center);
  s.axes = glm::mat3(pose.axes[side1], pose.axes[along], pose.axes[side2]);
  s.radius = std::abs(radius) * std::max(pose.scale[side1], pose.scale[side2]);
  // Height 2, radius 0.5 and scale 1 give 1 - 0.5 = 0.5; a height below twice the radius gives 0,
  // a sphere.
  s.halfHeight = std::max(0.5f * std::abs(height) * pose.scale[along] - s.radius, 0.0f);
  return s;
}

}  // namespace engine
