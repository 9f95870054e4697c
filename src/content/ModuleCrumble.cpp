#include "content/ModuleCrumble.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"

namespace content {

void ModuleCrumble::Crack(engine::GameObject& piece, float amount) {
  if (auto* mesh = piece.GetComponent<engine::MeshRenderer>())
    for (engine::Material& m : mesh->materials) m.crack = amount;
  for (size_t i = 0; i < piece.childCount(); ++i) Crack(piece.GetChild(i), amount);
}

void ModuleCrumble::Awake() { looks.reserve(64); }  // a module's pieces, and its trap's

void ModuleCrumble::Gather(engine::GameObject& piece) {
  if (auto* mesh = piece.GetComponent<engine::MeshRenderer>()) looks.emplace_back(mesh);
  for (size_t i = 0; i < piece.childCount(); ++i) Gather(piece.GetChild(i));
}

void ModuleCrumble::Update() {
  if (!body) body = gameObject().GetComponent<engine::RigidBody>();
  if (!body || body->isKinematic) {
    falling = 0;
    if (cracked) {
      Crack(gameObject(), 0);  // laid again, whole
      if (engine::GameObject* vault = gameObject().FindChild("Vault")) vault->SetActive(true);
    }
    cracked = false;
    return;
  }
  const float dt = world().clock().deltaTime();
  if (!cracked) {
    looks.clear();
    Gather(gameObject());
    // the far vault around it stays where it stood, in the dark behind: it does not tumble
    // through the view with the module's stones
    if (engine::GameObject* vault = gameObject().FindChild("Vault")) vault->SetActive(false);
  }
  falling += dt;
  cracked = true;
  const float amount = std::min(0.35f + falling * 1.5f, 1.0f);
  for (const engine::Ref<engine::MeshRenderer>& look : looks)
    if (engine::MeshRenderer* mesh = look.Get())  // a piece destroyed meanwhile is skipped
      for (engine::Material& m : mesh->materials) m.crack = amount;
  // each module leans its own way, from where it lies, and more the longer it falls
  const engine::Vec3 at = transform().position();
  const float side = std::fmod(std::fabs(at.x * 0.37f + at.z * 0.61f), 2.0f) < 1.0f ? 1.0f : -1.0f;
  const float step = degreesPerSecond * dt * std::min(1.0f + falling * 2.0f, 3.0f);
  transform().localRotation = transform().localRotation * engine::Euler(step * 0.8f, 0, side * step);
}

}  // namespace content
