#pragma once
#include "engine/core/Math.h"

namespace engine {

// The handheld shake of a virtual camera: a profile of a few sine waves scaled by the gains
// the game turns up and down. An amplitude gain of 0 keeps the camera still.
struct NoiseSettings {
  float amplitudeGain = 0;
  float frequencyGain = 1;
  Vec3 positionAmplitude{0.05f, 0.05f, 0.0f};  // units at gain 1
  Vec3 positionFrequency{7.0f, 11.0f, 0.0f};   // hertz at gain 1
  float rollAmplitude = 0.5f;                  // degrees at gain 1
  float rollFrequency = 5.0f;

  // The offset and roll this profile gives at a moment of time.
  Vec3 Offset(double time) const;
  float Roll(double time) const;
};

}  // namespace engine
