/*
 * Part makes a coloured shape as a new child and returns it, so callers can reach its renderer or
 * nest more under it, while AddBurst puts its components on the root it is given.
 */
#include "content/ContentParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "camera/LightIntensityFade.h"

namespace content {

engine::GameObject& Part(engine::GameObject& parent, const std::string& name, engine::MeshShape shape,
                         const engine::Vec3& size, const engine::Vec3& at, const engine::Vec4& color) {
  engine::GameObject& part = parent.world().CreateObject(name, &parent);
  part.transform().SetLocalPosition(at);
  auto& mesh = part.AddComponent<engine::MeshRenderer>();
  mesh.shape = shape;
  mesh.size = size;
  mesh.material().color = color;
  return part;
}

void AddBurst(engine::GameObject& root, const Burst& b) {
  auto& particles = root.AddComponent<engine::ParticleSystem>();
  particles.duration = b.duration;
  particles.loop = false;
  particles.playOnAwake = true;
  particles.color = b.color;
  particles.rate = b.rate;
  particles.size = b.size;
  particles.stopAction = b.end;
  // Without a flash the root gets neither light nor fade.
  if (b.flash <= 0) return;
  auto& light = root.AddComponent<engine::Light>();
  light.color = {b.color.r, b.color.g, b.color.b};
  light.intensity = b.flash;
  light.range = b.range;
  auto& fade = root.AddComponent<LightIntensityFade>();
  // The fade shares the particles' duration, so a flash of 3 over 0.4 seconds reaches zero as the
  // burst ends.
  fade.duration = b.duration;
  fade.finalIntensity = 0;
}

}  // namespace content
