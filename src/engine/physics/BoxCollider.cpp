/*
 * Half the absolute size, scaled axis by axis, gives the half extents, so a negative size gives
 * the same box.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

Shape BoxCollider::ComputeShape() const {
  const Pose& pose = WorldPose();
  Shape s;
  s.type = ShapeType::Box;
  s.center = pose.Point(center);
  s.axes = pose.axes;
  s.halfExtents = glm::abs(size) * 0.5f * pose.scale;
  return s;
}

}  // namespace engine
