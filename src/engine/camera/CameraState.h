#pragma once
#include "engine/core/Math.h"

namespace engine {

// The stages of a virtual camera's pipeline, in the order they run each frame.
enum class PipelineStage { Body, Aim, Noise, Finalize };

// What a virtual camera's pipeline works on: the raw pose the stages build up, and the
// correction the noise adds on top of it.
struct CameraState {
  Vec3 rawPosition{0};
  Quat rawOrientation{1, 0, 0, 0};
  Vec3 positionCorrection{0};
  Quat orientationCorrection{1, 0, 0, 0};

  Vec3 finalPosition() const { return rawPosition + positionCorrection; }
  Quat finalOrientation() const { return rawOrientation * orientationCorrection; }
};

}  // namespace engine
