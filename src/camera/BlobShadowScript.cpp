/*
 * Each update casts a ray down from the owner and places a separate shadow object at the hit,
 * turned to match the surface.
 */
#include "camera/BlobShadowScript.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

// The turn that takes the world's up onto the surface normal.
engine::Quat UpTo(const engine::Vec3& normal) {
  const engine::Vec3 n = glm::normalize(normal);
  const float cosine = glm::dot(engine::kUp, n);
  if (cosine > 0.99999f) return engine::Identity();
  // Opposite vectors have a zero cross product, which gives no axis to normalize, so a fixed one
  // serves for the half turn.
  if (cosine < -0.99999f) return glm::angleAxis(glm::pi<float>(), engine::kRight);
  return glm::angleAxis(std::acos(cosine), glm::normalize(glm::cross(engine::kUp, n)));
}

}  // namespace

void BlobShadowScript::Update() {
  engine::GameObject* shadow = _parent.Get();
  if (!shadow) return;
  engine::RaycastHit hit;
  if (world().Get<engine::PhysicsWorld>().Raycast(transform().position(), -engine::kUp, hit, 100.0f, _layerMask)) {
    shadow->transform().SetPosition(hit.point + _parentOffset);
    shadow->transform().SetRotation(UpTo(hit.normal));
  } else {
    shadow->transform().SetPosition({0, 1000, 0});
  }
}
