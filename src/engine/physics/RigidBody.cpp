/*
 * Lists the body with its world's physics while enabled.
 */
#include "engine/physics/RigidBody.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void RigidBody::OnEnable() {
  physics = &world().Get<PhysicsWorld>();
  physics->RegisterBody(*this);
}

void RigidBody::OnDisable() {
  // slot starts at -1, while physics is still null.
  if (slot >= 0) physics->UnregisterBody(*this);
  velocity = Vec3(0);
}

}  // namespace engine
