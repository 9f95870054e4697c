#pragma once
#include "engine/camera/VirtualCameraExtension.h"

// Holds a virtual camera at one depth whatever it follows, so a view along the track's side
// does not drift in and out.
class LockCameraZ : public engine::VirtualCameraExtension {
 public:
  float m_ZPosition = 10;  // designer-set

  void PostPipelineStageCallback(engine::VirtualCamera& camera, engine::PipelineStage stage,
                                 engine::CameraState& state, float deltaTime) override;
};
