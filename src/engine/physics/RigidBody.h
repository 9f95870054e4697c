#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsWorld;

// A body the physics step moves: it carries the colliders on its object and below (their
// trigger contacts count as a body's), and unless it is kinematic each step adds gravity to
// its velocity (when useGravity) and moves its object by the velocity. Bodies pass through
// one another and through the scenery: the game only needs things that fall or fly, and their
// trigger contacts. A kinematic body moves only with its transform; each step clears its
// velocity. A body switched off loses its velocity.
class RigidBody : public Component {
 public:
  Vec3 velocity{0};
  bool useGravity = true;
  bool isKinematic = false;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* physics = nullptr;
  int32_t slot = -1;
};

}  // namespace engine
