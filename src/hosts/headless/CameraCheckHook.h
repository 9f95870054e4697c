#pragma once
#include <cstdint>

#include "hosts/headless/FrameHook.h"
#include "hosts/qa/CameraFigures.h"

namespace hosts {

// Measures the shown camera after every frame of a run and keeps the figures its targets are
// judged by: the least clearance (and when), and over the frames the state is `playing` the
// share in which the runner is at least four fifths visible, the least visibility, and the
// longest stretch of frames in which none of it is. Snapshots get a "cameraCheck" section.
class CameraCheckHook : public FrameHook {
 public:
  void AfterFrame(engine::World& world) override;
  void Snapshot(engine::World& world, nlohmann::json& snapshot) override;

 private:
  CameraFigures figures;
  uint64_t frames = 0;
  float minClearance = -1;
  double minClearanceAt = 0;
  uint64_t playingFrames = 0, wellSeen = 0;
  float minVisible = 1;
  int unseenRun = 0, longestUnseen = 0;
};

}  // namespace hosts
