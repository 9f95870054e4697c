#include "engine/camera/VirtualCamera.h"

#include <cmath>

#include "engine/camera/CameraRig.h"
#include "engine/camera/VirtualCameraExtension.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

void VirtualCamera::SetFollow(Transform* target) { follow.Reset(target ? &target->gameObject() : nullptr); }
void VirtualCamera::SetLookAt(Transform* target) { lookAt.Reset(target ? &target->gameObject() : nullptr); }
Transform* VirtualCamera::Follow() const { return follow ? &follow->transform() : nullptr; }
Transform* VirtualCamera::LookAt() const { return lookAt ? &lookAt->transform() : nullptr; }

void VirtualCamera::OnEnable() { world().Get<CameraRig>().Add(*this); }
void VirtualCamera::OnDisable() { world().Get<CameraRig>().Remove(*this); }

void VirtualCamera::AfterStage(PipelineStage stage, float deltaTime) {
  // Extensions run in the order of the object's component list, each seeing what the one before it
  // changed.
  for (const auto& c : gameObject().Components())
    if (auto* extension = dynamic_cast<VirtualCameraExtension*>(c.get()); extension && extension->enabled())
      extension->PostPipelineStageCallback(*this, stage, state, deltaTime);
}

namespace {
constexpr float kPi = 3.14159265f;
// the same angle brought within half a turn of zero
float Wrapped(float a) {
  a = std::fmod(a + kPi, 2 * kPi);
  if (a < 0) a += 2 * kPi;
  return a - kPi;
}
}  // namespace

Quat VirtualCamera::Heading(const Transform& target, float deltaTime) {
  Vec3 heading = target.forward();
  heading.y = 0;
  if (glm::dot(heading, heading) < 1e-8f) return glm::angleAxis(yaw, kUp);
  heading = glm::normalize(heading);
  const float wanted = std::atan2(heading.x, heading.z);
  if (!headingKnown || turnSeconds <= 0) {
    headingKnown = true;
    yaw = turnFrom = turnTo = wanted;
    turnElapsed = turnSeconds;
  } else {
    if (std::fabs(Wrapped(wanted - turnTo)) > 1e-4f) {
      // a new heading: turn there from wherever the view points now
      turnFrom = yaw;
      turnTo = wanted;
      turnElapsed = 0;
    }
    turnElapsed = std::min(turnElapsed + deltaTime, turnSeconds);
    const float t = turnElapsed / turnSeconds;
    const float s = t * t * (3 - 2 * t);
    yaw = turnFrom + Wrapped(turnTo - turnFrom) * s;
  }
  return glm::angleAxis(yaw, kUp);
}

void VirtualCamera::UpdatePipeline(double time, float deltaTime) {
  if (!placed) {
    // a view that has never run starts from where its object stands
    state.rawPosition = transform().position();
    state.rawOrientation = transform().rotation();
    placed = true;
  }
  state.positionCorrection = Vec3{0};
  state.orientationCorrection = Identity();

  // the offsets turn with the follow target's heading (or the look-at target's, with no follow)
  const Transform* headingOf = Follow() ? Follow() : LookAt();
  const Quat heading = offsetInTargetFrame && headingOf ? Heading(*headingOf, deltaTime) : Identity();
  if (const Transform* target = Follow()) {
    const Vec3 offset = heading * followOffset;
    const Vec3 wanted = target->position() + offset;
    if (damping <= 0 || deltaTime <= 0) {
      state.rawPosition = wanted;
    } else {
      const float keep = std::exp(-deltaTime / damping);
      state.rawPosition = wanted + (state.rawPosition - wanted) * keep;
    }
  }
  AfterStage(PipelineStage::Body, deltaTime);

  if (const Transform* target = LookAt()) {
    // an offset that turns with the target turns its aim point too, or after a turn the
    // view would keep looking off the old heading
    const Vec3 aimOffset = heading * lookAtOffset;
    const Vec3 toTarget = target->position() + aimOffset - state.rawPosition;
    if (glm::dot(toTarget, toTarget) > 1e-8f) state.rawOrientation = LookRotation(glm::normalize(toTarget));
  }
  AfterStage(PipelineStage::Aim, deltaTime);

  state.positionCorrection = state.rawOrientation * noise.Offset(time);
  state.orientationCorrection = Euler(0, 0, noise.Roll(time));
  AfterStage(PipelineStage::Noise, deltaTime);
  AfterStage(PipelineStage::Finalize, deltaTime);

  transform().SetPositionAndRotation(state.rawPosition, state.rawOrientation);
}

}  // namespace engine
