#include "engine/camera/StateDrivenCamera.h"

#include <algorithm>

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
  // With nothing live yet, the first instruction that has a camera serves as the start view.
  for (const auto& i : instructions)
    if (i.camera) return i.camera.Get();
  return nullptr;
}

float StateDrivenCamera::BlendTime(const VirtualCamera* a, const VirtualCamera* b) const {
  const std::string& fromName = a->gameObject().name;
  const std::string& toName = b->gameObject().name;
  // Order matters: an entry with both names empty fits every pair and hides the entries after it.
  for (const auto& blend : customBlends)
    if ((blend.from.empty() || blend.from == fromName) && (blend.to.empty() || blend.to == toName))
      return blend.seconds;
  return defaultBlend;
}

void StateDrivenCamera::UpdateRig(float deltaTime) {
  VirtualCamera* next = Chosen();
  if (!next) return;
  VirtualCamera* previous = live.Get();
  if (next != previous) {
    if (previous && hasState) {
      // a blend starts from wherever the output is now, also in the middle of another blend
      from = state;
      blendSeconds = BlendTime(previous, next);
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
    state.rawPosition = glm::mix(from.finalPosition(), target.finalPosition(), s);
    state.rawOrientation = glm::slerp(from.finalOrientation(), target.finalOrientation(), s);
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
