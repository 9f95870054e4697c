#pragma once
#include "engine/core/Component.h"

namespace engine {
class RigidBody;
}

namespace content {

// Tips a module over while it falls away behind the runner, so the stones tilt as they drop
// into the fog instead of sinking level. The track lays the module afresh, pose and all, when
// the pool hands it out again.
class ModuleCrumble : public engine::Component {
 public:
  float degreesPerSecond = 35.0f;

  void Update() override;

 private:
  engine::RigidBody* body = nullptr;
  float falling = 0;  // seconds since the fall began; 0 while on the track
};

}  // namespace content
