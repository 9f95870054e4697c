#pragma once
#include <cstdint>

#include "engine/physics/Collider.h"
#include "engine/physics/CollisionFlags.h"
#include "engine/physics/LayerMask.h"

namespace engine {

// The capsule body of a runner: always upright, `height` from end to end around `center`
// (object space), moved only by Move. It is a solid collider itself (queries and triggers see
// its capsule; isTrigger is not used) and a body for the colliders below it.
//
// Move sweeps the capsule, grown by skinWidth, so it never passes through a solid collider
// however long the step, and slides along what it meets: first sideways (climbing ledges up to
// stepOffset high), then up or down. So the capsule rests skinWidth clear of floors and walls.
// Setting the object's position directly moves it there without a sweep: the next Move starts
// from wherever the object is. Trigger volumes touched anywhere along the move get their
// enter (and, when passed through, their exit) before Move returns.
class CharacterController : public Collider {
 public:
  CharacterController() = default;
  CharacterController(float radius, float height, const Vec3& center = Vec3(0))
      : center(center), radius(radius), height(height) {}

  Vec3 center{0};
  float radius = 0.5f;
  float height = 2.0f;
  float skinWidth = 0.08f;
  float stepOffset = 0.3f;
  // The layers whose solids stop it and whose triggers it touches.
  uint32_t collisionMask = LayerMask::All;

  // Moves by a displacement, stopping and sliding at solid colliders (those of its own object
  // and below, and those ignored with it, are passed through). Returns where it was stopped.
  // A controller that is switched off does not move.
  CollisionFlags Move(const Vec3& motion);
  // Touched ground during the last move.
  bool isGrounded() const { return Any(lastFlags & CollisionFlags::Below); }
  CollisionFlags collisionFlags() const { return lastFlags; }

  Shape ComputeShape() const override;

  int ShapeFields(float* out) const override;

 private:
  friend class PhysicsWorld;
  CollisionFlags lastFlags = CollisionFlags::None;
};

}  // namespace engine
