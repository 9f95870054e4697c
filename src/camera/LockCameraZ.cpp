#include "camera/LockCameraZ.h"

void LockCameraZ::PostPipelineStageCallback(engine::VirtualCamera& /*camera*/, engine::PipelineStage stage,
                                            engine::CameraState& state, float /*deltaTime*/) {
  // only the body stage places the camera; the later stages must keep their own work
  if (stage == engine::PipelineStage::Body) state.rawPosition.z = m_ZPosition;
}
