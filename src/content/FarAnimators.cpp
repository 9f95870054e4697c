#include "content/FarAnimators.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace content {

// the coin row the Block lays on the module is made by then (the Block comes first on the root)
void FarAnimators::Awake() { Gather(gameObject()); }

void FarAnimators::Gather(engine::GameObject& object) {
  if (auto* anim = object.GetComponent<engine::Animator>();
      anim && anim->cullingMode == engine::Animator::CullingMode::CullUpdateTransforms)
    animators.emplace_back(anim);
  for (size_t i = 0; i < object.childCount(); ++i) Gather(object.GetChild(i));
}

void FarAnimators::OnEnable() { Judge(); }

void FarAnimators::Update() { Judge(); }

void FarAnimators::Judge() {
  if (animators.empty()) return;
  engine::GameObject* eye = camera.Get();
  if (!eye) {
    eye = world().FindWithTag("MainCamera");
    if (!eye) return Cull(false);
    camera = *eye;
    lens = eye->GetComponent<engine::Camera>();
  }
  const float far = (lens ? lens->farClip : 120.0f) + kReach;
  const engine::Mat4& view = eye->transform().localToWorld();
  const engine::Vec3 d = engine::Vec3(transform().localToWorld()[3]) - engine::Vec3(view[3]);
  // beyond the far clip whichever way it lies, or wholly behind the lens
  const engine::Vec3 ahead = engine::Vec3(view[2]);
  const float depth = glm::dot(d, ahead) / std::max(glm::length(ahead), 1e-6f);
  Cull(glm::dot(d, d) > far * far || depth < -kReach);
}

void FarAnimators::Cull(bool value) {
  if (culled == value) return;
  culled = value;
  for (const engine::Ref<engine::Animator>& ref : animators)
    if (engine::Animator* anim = ref.Get()) anim->SetCulled(value);
}

}  // namespace content
