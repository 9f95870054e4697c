/*
 * Evaluates sine waves directly at the time passed in, so nothing is stored between calls and
 * equal times with equal settings give equal shake.
 */
#include "engine/camera/NoiseSettings.h"

#include <cmath>

namespace engine {

namespace {
constexpr double kTwoPi = 6.283185307179586;
float Wave(double time, float hertz, double phase) {
  return static_cast<float>(std::sin(kTwoPi * hertz * time + phase));
}
}  // namespace

Vec3 NoiseSettings::Offset(double time) const {
  if (amplitudeGain == 0) return Vec3{0};
  const float f = frequencyGain;
  // Different phases keep the axes out of step; at time 0 x starts at zero while y does not.
  return amplitudeGain * Vec3{positionAmplitude.x * Wave(time, positionFrequency.x * f, 0.0),
                              positionAmplitude.y * Wave(time, positionFrequency.y * f, 1.3),
                              positionAmplitude.z * Wave(time, positionFrequency.z * f, 2.1)};
}

float NoiseSettings::Roll(double time) const {
  if (amplitudeGain == 0) return 0;
  return amplitudeGain * rollAmplitude * Wave(time, rollFrequency * frequencyGain, 0.7);
}

}  // namespace engine
