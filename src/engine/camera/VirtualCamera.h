#pragma once
#include "engine/camera/CameraState.h"
#include "engine/camera/NoiseSettings.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Transform;

// One view of the camera rig. Each frame the rig runs its pipeline: the body stage places it
// behind its follow target, the aim stage turns it to its look-at target, the noise stage
// shakes it; its extensions may adjust the state after each stage. With no follow target it
// stays where it is; with no look-at target it keeps its orientation.
class VirtualCamera : public Component {
 public:
  Vec3 followOffset{0, 3, -5};  // designer-set: where the camera sits from its follow target
  bool offsetInTargetFrame = false;  // designer-set: both offsets turn with the target's heading (yaw only)
  float damping = 0;            // designer-set: seconds the body takes to catch up; 0 is at once
  Vec3 lookAtOffset{0, 1, 0};   // designer-set: the point aimed at, from the look-at target
  float turnSeconds = 0;        // designer-set: how long the offsets take, eased, to follow a change of heading
  NoiseSettings noise;          // the game turns its gains up to shake the view

  void SetFollow(Transform* target);
  void SetLookAt(Transform* target);
  Transform* Follow() const;
  Transform* LookAt() const;

  // This frame's result of the pipeline.
  const CameraState& State() const { return state; }
  // Runs the pipeline once (the rig calls it each frame's late work).
  void UpdatePipeline(double time, float deltaTime);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void AfterStage(PipelineStage stage, float deltaTime);
  // The heading the offsets turn with this frame: the target's, eased over turnSeconds.
  Quat Heading(const Transform& target, float deltaTime);

  Ref<GameObject> follow;
  Ref<GameObject> lookAt;
  CameraState state;
  bool placed = false;
  // the eased turn of the offsets: from one yaw to another, in radians
  bool headingKnown = false;
  float turnFrom = 0, turnTo = 0, turnElapsed = 0, yaw = 0;
};

}  // namespace engine
