#pragma once

namespace engine {

// A facility of one world that takes part in the frame (physics, animation, the camera rig,
// audio). The world makes each kind on first use and keeps it until the world ends.
class WorldService {
 public:
  virtual ~WorldService() = default;
  // Once a frame, right after the clock advances and before any component moment: the user
  // interface takes the touches that began on its controls here.
  virtual void FrameStart(float /*dt*/) {}
  // During each fixed physics step, after the components' FixedUpdate.
  virtual void FixedStep(float /*dt*/) {}
  // Once a frame, after the routines and delayed calls: the frame's late work.
  virtual void LateFrame(float /*dt*/) {}
};

}  // namespace engine
