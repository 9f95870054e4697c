/*
 * Hands a character's moves to the physics world and gives its capsule as an upright shape.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

CollisionFlags CharacterController::Move(const Vec3& motion) {
  // Unregistered, it returns before physicsWorld() is dereferenced.
  if (!registered()) return CollisionFlags::None;
  return physicsWorld()->MoveCharacter(*this, motion);
}

Shape CharacterController::ComputeShape() const {
  const Pose& pose = WorldPose();
  Shape s;
  s.type = ShapeType::Capsule;
  s.center = pose.Point(center);
  s.radius = std::abs(radius) * std::max(pose.scale.x, pose.scale.z);
  // Clamped at 0, so height 1 with radius 0.5 at scale 1 is a sphere.
  s.halfHeight = std::max(0.5f * std::abs(height) * pose.scale.y - s.radius, 0.0f);
  return s;  // axes stay the world's: the capsule stands upright whatever the object's turn
}

int CharacterController::ShapeFields(float* out) const {
  out[0] = center.x, out[1] = center.y, out[2] = center.z;
  // skinWidth and stepOffset are left out, as ComputeShape reads neither.
  out[3] = radius, out[4] = height;
  return 5;
}

}  // namespace engine
