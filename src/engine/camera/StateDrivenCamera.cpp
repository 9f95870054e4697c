#include "engine/camera/StateDrivenCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/camera/CameraRig.h"
#include "engine/camera/ViewGuard.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

void StateDrivenCamera::OnEnable() { world().Get<CameraRig>().Add(*this); }
void StateDrivenCamera::OnDisable() { world().Get<CameraRig>().Remove(*this); }

VirtualCamera* StateDrivenCamera::Chosen() const {
  const Animator* animator = animatedTarget ? animatedTarget.Get() : gameObject().GetComponent<Animator>();
  if (animator) {
    const std::string& current = animator->currentState();
    for (const auto& i : instructions)
      if (i.state == current && i.camera) return i.camera.Get();
  }
  // a state with no view of its own keeps the live one
  if (live) return live.Get();
  for (const auto& i : instructions)
    if (i.camera) return i.camera.Get();
  return nullptr;
}

const StateDrivenCamera::Blend* StateDrivenCamera::BlendFor(const VirtualCamera* a, const VirtualCamera* b) const {
  const std::string& fromName = a->gameObject().name;
  const std::string& toName = b->gameObject().name;
  for (const auto& blend : customBlends)
    if ((blend.from.empty() || blend.from == fromName) && (blend.to.empty() || blend.to == toName)) return &blend;
  return nullptr;
}

void StateDrivenCamera::BlendAround(const Vec3& pivot, const CameraState& target, float s) {
  const Vec3 a = from.finalPosition() - pivot, b = target.finalPosition() - pivot;
  const float bearingA = std::atan2(a.x, a.z), bearingB = std::atan2(b.x, b.z);
  float turn = bearingB - bearingA;
  while (turn > 3.14159265f) turn -= 6.2831853f;
  while (turn < -3.14159265f) turn += 6.2831853f;
  const float bearing = bearingA + turn * s;
  const float reach = glm::mix(glm::length(Vec3(a.x, 0, a.z)), glm::length(Vec3(b.x, 0, b.z)), s);
  state.rawPosition = pivot + Vec3{std::sin(bearing) * reach, glm::mix(a.y, b.y, s), std::cos(bearing) * reach};
  // each end's aim point, as far out along its look as the pivot is from it
  const Vec3 aimA = from.finalPosition() + (from.finalOrientation() * kForward) * glm::length(a);
  const Vec3 aimB = target.finalPosition() + (target.finalOrientation() * kForward) * glm::length(b);
  const Vec3 look = glm::mix(aimA, aimB, s) - state.rawPosition;
  state.rawOrientation = glm::dot(look, look) > 1e-8f ? LookRotation(glm::normalize(look))
                                                      : glm::slerp(from.finalOrientation(), target.finalOrientation(), s);
}

void StateDrivenCamera::UpdateRig(float deltaTime) {
  VirtualCamera* next = Chosen();
  if (!next) return;
  VirtualCamera* previous = live.Get();
  if (next != previous) {
    if (previous && hasState) {
      // a blend starts from wherever the output is now, also in the middle of another blend
      from = state;
      const Blend* blend = BlendFor(previous, next);
      blendSeconds = blend ? blend->seconds : defaultBlend;
      blendAround = blend && blend->around;
      blendElapsed = 0;
    } else {
      blendSeconds = 0;
    }
    live = next;
  } else if (IsBlending()) {
    blendElapsed += deltaTime;
  }

  const CameraState& target = next->State();
  if (IsBlending()) {
    // smooth in and out, as designers' ease-in-out blends are
    const float t = std::clamp(blendElapsed / blendSeconds, 0.0f, 1.0f);
    const float s = t * t * (3 - 2 * t);
    if (const Transform* pivot = next->Follow(); blendAround && pivot) {
      BlendAround(pivot->position(), target, s);
    } else {
      state.rawPosition = glm::mix(from.finalPosition(), target.finalPosition(), s);
      state.rawOrientation = glm::slerp(from.finalOrientation(), target.finalOrientation(), s);
    }
    state.positionCorrection = Vec3{0};
    state.orientationCorrection = Identity();
  } else {
    state = target;
  }
  hasState = true;
  // the guard works on what is shown, not on the blend's own course
  shown = state;
  if (ViewGuard* g = guard.Get(); g && g->enabled()) g->Guard(next->Follow(), shown, deltaTime);
  if (GameObject* out = output.Get())
    out->transform().SetPositionAndRotation(shown.finalPosition(), shown.finalOrientation());
}

}  // namespace engine
