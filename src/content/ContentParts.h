#pragma once
#include <algorithm>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
class GameObject;
}  // namespace engine

// Builders the scene's figures share: the avatars, enemies, the boss, the pickups and the
// track's pieces are all put together from plain shapes.
namespace content {

// A child of parent at `at`, shown as a shape of the given size and colour.
engine::GameObject& Part(engine::GameObject& parent, const std::string& name, engine::MeshShape shape,
                         const engine::Vec3& size, const engine::Vec3& at, const engine::Vec4& color);

// A one-shot effect: a burst of particles and, with a flash, a light of the same colour that
// dies down over the burst. A pooled effect deactivates itself when it has played, which hands
// it back to its pool; an unpooled one destroys itself.
struct Burst {
  engine::Vec4 color{1};
  float duration = 1;
  float rate = 60;   // particles a second
  float size = 0.2f;
  float flash = 0;   // the light's intensity at the start; 0: no light
  float range = 3;   // the light's reach
  engine::ParticleSystem::StopAction end = engine::ParticleSystem::StopAction::Deactivate;
};
void AddBurst(engine::GameObject& root, const Burst& burst);

// Eases from 0 to 1 and holds at either end: the figures' poses start and stop without a jerk.
inline float Smooth(float x) {
  x = std::clamp(x, 0.0f, 1.0f);
  return x * x * (3 - 2 * x);
}

}  // namespace content
