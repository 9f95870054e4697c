#pragma once

namespace engine {

// A facility of one world that takes part in the frame (physics, animation, the camera rig,
// audio). The world makes each kind on first use and keeps it until the world ends.
class WorldService {
 public:
  virtual ~WorldService() = default;
  // During each fixed physics step, after the components' FixedUpdate.
  virtual void FixedStep(float /*dt*/) {}
  // Once a frame, after the routines and delayed calls: the frame's late work.
  virtual void LateFrame(float /*dt*/) {}
};

}  // namespace engine
