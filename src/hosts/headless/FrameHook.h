#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>

namespace engine {
class World;
}

namespace hosts {

// Something that takes part in each frame of a headless run beside the script: the bot, a
// replay being played back or recorded. The host calls, in this order: BeforeScene once the
// world exists, Begin once the scene is built, then each frame BeforeFrame (after the
// script's actions of that frame), the world's frame, and AfterFrame; Snapshot adds its
// section to every snapshot.
class FrameHook {
 public:
  virtual ~FrameHook() = default;
  virtual void BeforeScene(engine::World&) {}
  virtual void Begin(engine::World&) {}
  // dt is the frame's time; a hook may change it (a replay gives the recorded one).
  virtual void BeforeFrame(engine::World&, uint64_t /*frame*/, double& /*dt*/) {}
  virtual void AfterFrame(engine::World&) {}
  // True once the hook has what it came for: the run stops after this frame.
  virtual bool Done() const { return false; }
  virtual void Snapshot(engine::World&, nlohmann::json&) {}
};

}  // namespace hosts
