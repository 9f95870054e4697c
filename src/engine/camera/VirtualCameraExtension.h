#pragma once
#include "engine/camera/CameraState.h"
#include "engine/core/Component.h"

namespace engine {

class VirtualCamera;

// A component on a virtual camera's object that may change the camera's state after each
// stage of its pipeline (for example to hold one coordinate fixed).
class VirtualCameraExtension : public Component {
 public:
  // Right after `stage` of `camera`'s pipeline has run this frame.
  virtual void PostPipelineStageCallback(VirtualCamera& camera, PipelineStage stage, CameraState& state,
                                         float deltaTime) = 0;
};

}  // namespace engine
