#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

// The figure of a ghost: an avatar's jointed figure and its look, with no body, no collider
// and no runner, so nothing on the track ever meets it. Its driver places it and gives it the
// speed it ran at; the figure strides to it, legs and arms in counter-swing.
class GhostFigure : public engine::Component {
 public:
  // designer-set
  engine::Transform* hips = nullptr;
  engine::Transform* leftShoulder = nullptr;
  engine::Transform* rightShoulder = nullptr;
  engine::Transform* leftHip = nullptr;
  engine::Transform* rightHip = nullptr;
  engine::Transform* leftKnee = nullptr;
  engine::Transform* rightKnee = nullptr;
  float legSwing = 34;  // degrees either way at a full stride
  float armSwing = 30;
  float hipRest = 0;  // the hips' height at rest

  // One frame of running at `speed` (0 stands).
  void Stride(float dt, float speed);

 private:
  float phase = 0;
};
