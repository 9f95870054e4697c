#include "runner/GhostFigure.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "runner/RunnerPose.h"

void GhostFigure::Stride(float dt, float speed) {
  constexpr float kTurn = 6.2831853f;
  // a stride follows the speed as the runner's own does; standing, the limbs settle
  const float gait = std::clamp(speed / 7.0f, 0.0f, 1.0f);
  phase = std::fmod(phase + dt * RunnerPose::StrideRate(speed), 1.0f);
  const float swing = std::sin(phase * kTurn) * gait;
  const auto turn = [](engine::Transform* joint, float degrees) {
    if (joint) joint->SetLocalRotation(engine::Euler(-degrees, 0, 0));
  };
  turn(leftHip, swing * legSwing);
  turn(rightHip, -swing * legSwing);
  turn(leftShoulder, -swing * armSwing);
  turn(rightShoulder, swing * armSwing);
  // the knee bends as the leg swings through
  turn(leftKnee, -std::max(0.0f, -std::cos(phase * kTurn)) * 50 * gait);
  turn(rightKnee, -std::max(0.0f, std::cos(phase * kTurn)) * 50 * gait);
  if (hips) {
    engine::Vec3 at = hips->localPosition();
    at.y = std::abs(std::sin(phase * kTurn)) * 0.06f * gait + hipRest;
    hips->SetLocalPosition(at);
  }
}
