/*
 * Ties a replay recorder and a replay player to the frame loop: recording captures input and dt
 * before each frame, playback overwrites dt.
 */
#include "hosts/headless/ReplayHooks.h"

#include "engine/core/World.h"

namespace hosts {

void ReplayRecordHook::BeforeScene(engine::World& world) { rec.Start(world, seed, path, startError); }

void ReplayRecordHook::BeforeFrame(engine::World& world, uint64_t, double& dt) { rec.Capture(world.input(), dt); }

bool ReplayRecordHook::Finish(std::string& error) {
  // An error kept from BeforeScene is reported first, and rec.Finish() is then not called.
  if (!startError.empty()) {
    error = startError;
    return false;
  }
  if (!rec.Finish()) {
    error = "cannot write the recording " + path;
    return false;
  }
  return true;
}

void ReplayPlayHook::BeforeFrame(engine::World& world, uint64_t frame, double& dt) { dt = player.Apply(world, frame); }

}  // namespace hosts
