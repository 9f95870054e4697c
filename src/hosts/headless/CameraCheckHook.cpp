/*
 * Keeps running camera figures frame by frame and writes them into snapshots. Clearance is tracked
 * in every measured frame, visibility only while the game is playing with a runner present.
 */
#include "hosts/headless/CameraCheckHook.h"

#include <algorithm>

#include "engine/core/World.h"
#include "game/GameManager.h"

namespace hosts {

void CameraCheckHook::AfterFrame(engine::World& world) {
  const CameraFigures::Figures f = figures.Measure(world);
  ++frames;
  // A negative minimum means nothing has been measured yet, so the first measured clearance is
  // taken whatever its size.
  if (f.measured && (minClearance < 0 || f.clearance < minClearance)) {
    minClearance = f.clearance;
    minClearanceAt = world.clock().time();
  }
  const GameManager* game = world.FindObjectOfType<GameManager>();
  if (!game || game->Stategame() != State::playing || !f.runnerPresent) {
    unseenRun = 0;
    return;
  }
  ++playingFrames;
  if (f.runnerVisible >= 0.8f) ++wellSeen;
  minVisible = std::min(minVisible, f.runnerVisible);
  // Visibilities 0, 0, 0.5, 0 give runs of 1, 2, 0, 1 and a longest of 2.
  unseenRun = f.runnerVisible <= 0 ? unseenRun + 1 : 0;
  longestUnseen = std::max(longestUnseen, unseenRun);
}

void CameraCheckHook::Snapshot(engine::World&, nlohmann::json& snapshot) {
  // With no playing frames the share reads 1.0, so look at playingFrames before judging it.
  snapshot["cameraCheck"] = {
      {"frames", frames},
      {"minClearance", minClearance < 0 ? nlohmann::json(nullptr) : nlohmann::json(minClearance)},
      {"minClearanceAt", minClearanceAt},
      {"playingFrames", playingFrames},
      {"wellSeenShare", playingFrames ? static_cast<double>(wellSeen) / static_cast<double>(playingFrames) : 1.0},
      {"minRunnerVisible", minVisible},
      {"longestUnseen", longestUnseen}};
}

}  // namespace hosts
