#include <memory>

#include "content/ContentParts.h"
#include "content/TrackParts.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace content {

namespace {

using engine::GameObject;
using engine::MeshShape;
using engine::Vec3;
using engine::Vec4;

constexpr float kAside = 8.5f;      // the pillars' distance from the middle of the way
constexpr float kVault = 10.5f;     // the rib's height
const Vec4 kDarkStone{0.15f, 0.13f, 0.23f, 1};  // the haze's own hue, darker: shapes in the fog
const Vec4 kIron{0.09f, 0.08f, 0.13f, 1};

GameObject& Stone(GameObject& parent, const char* name, const Vec3& at, const Vec3& size, const Vec4& color) {
  GameObject& piece = Part(parent, name, MeshShape::Box, size, at, color);
  piece.GetComponent<engine::MeshRenderer>()->material().surface = engine::Surface::Stone;
  return piece;
}

// A lantern on a chain: a dim iron cage round a warm glow, seen as a point of light in the haze.
void Lantern(GameObject& parent, const Vec3& at) {
  GameObject& cage = Part(parent, "Lantern", MeshShape::Box, {0.3f, 0.4f, 0.3f}, at, kIron);
  cage.GetComponent<engine::MeshRenderer>()->material().surface = engine::Surface::Metal;
  auto& glow = Part(cage, "LanternFlame", MeshShape::Sphere, {0.2f, 0.26f, 0.2f}, {0, 0, 0}, {1.0f, 0.7f, 0.28f, 1})
                   .GetComponent<engine::MeshRenderer>()
                   ->material();
  glow.emissionColor = {1.0f, 0.6f, 0.2f, 1};
  glow.EnableKeyword("_EMISSION");
  glow.halo = 6.0f;
}

// Grit trickling from the vault: a small burst of stone crumbs, again and again.
void Grit(GameObject& parent, const Vec3& at, float every) {
  GameObject& source = parent.world().CreateObject("Grit", &parent);
  source.transform().SetLocalPosition(at);
  auto& crumbs = source.AddComponent<engine::ParticleSystem>();
  crumbs.look = engine::ParticleSystem::Look::Chunks;
  crumbs.playOnAwake = true;
  crumbs.loop = false;
  crumbs.stopAction = engine::ParticleSystem::StopAction::None;
  crumbs.duration = 2.2f;
  crumbs.color = {0.32f, 0.29f, 0.27f, 1};
  crumbs.size = 0.07f;
  crumbs.speed = 0.6f;
  crumbs.gravity = 5.0f;
  engine::Motion trickle;
  trickle.duration = every;
  trickle.loop = true;
  auto last = std::make_shared<float>(every);
  trickle.apply = [last, &crumbs](GameObject&, float s) {
    if (s < *last) crumbs.Play();  // the cycle has begun again
    *last = s;
  };
  engine::AnimatorController c;
  c.AddState("Trickle", trickle);
  source.AddComponent<engine::Animator>().SetController(std::move(c));
}

}  // namespace

void Scenery(GameObject& root, int variant) {
  constexpr float H = kModuleLength / 2;
  GameObject& vault = Piece(root, "Vault", {0, 0, H});
  // pillars from far below the track to the vault, on both sides
  for (float side : {-1.0f, 1.0f}) {
    Stone(vault, "FarPillar", {side * kAside, -6, 0}, {1.3f, 34, 1.3f}, kDarkStone);
    Stone(vault, "PillarCap", {side * kAside, kVault - 0.9f, 0}, {1.9f, 0.6f, 1.9f}, kDarkStone);
  }
  // a rib of the vault across the way, with a haunch at each end
  Stone(vault, "VaultRib", {0, kVault, 0}, {2 * kAside + 1.3f, 0.7f, 0.9f}, kDarkStone);
  for (float side : {-1.0f, 1.0f})
    Stone(vault, "Haunch", {side * (kAside - 1.6f), kVault - 0.9f, 0}, {2.6f, 0.7f, 0.9f}, kDarkStone)
        .transform()
        .SetLocalRotation(engine::Euler(0, 0, side * 28));
  // chains hang from the rib, beyond the walls; on some a lantern, from others grit falls
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * 4.2f;
    const float length = 2.5f + 0.8f * static_cast<float>((variant + (side > 0 ? 1 : 0)) % 3);
    Part(vault, "Chain", MeshShape::Box, {0.07f, length, 0.07f}, {x, kVault - length / 2, 0}, kIron)
        .GetComponent<engine::MeshRenderer>()
        ->material()
        .surface = engine::Surface::Metal;
    if ((variant + (side > 0 ? 1 : 0)) % 2 == 1) Lantern(vault, {x, kVault - length - 0.2f, 0});
  }
  if (variant % 2 == 0) Grit(vault, {-1.2f + 0.8f * static_cast<float>(variant % 3), kVault - 0.4f, 0.3f}, 1.7f);
}

}  // namespace content
