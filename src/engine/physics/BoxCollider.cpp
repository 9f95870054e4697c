/*
 * Places an object-space box in the world through the object's pose.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

Shape BoxCollider::ComputeShape() const {
  const Pose& pose = WorldPose();
  Shape s;
  s.type = ShapeType::Box;
  s.center = pose.Point(center);
  s.axes = pose.axes;
  // The abs keeps a negative size usable: -2 at scale 3 gives 3.
  s.halfExtents = glm::abs(size) * 0.5f * pose.scale;
  return s;
}

int BoxCollider::ShapeFields(float* out) const {
  out[0] = center.x, out[1] = center.y, out[2] = center.z;
  out[3] = size.x, out[4] = size.y, out[5] = size.z;
  return 6;
}

}  // namespace engine
