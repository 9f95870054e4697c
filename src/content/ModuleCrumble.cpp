#include "content/ModuleCrumble.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"

namespace content {

// Walks the whole subtree afresh instead of using the gathered list, so the reset also reaches
// pieces added since.
void ModuleCrumble::Crack(engine::GameObject& piece, float amount) {
  if (auto* mesh = piece.GetComponent<engine::MeshRenderer>())
    for (engine::Material& m : mesh->materials) m.crack = amount;
  for (size_t i = 0; i < piece.childCount(); ++i) Crack(piece.GetChild(i), amount);
}

namespace {
size_t CountLooks(const engine::GameObject& piece) {
  size_t n = piece.GetComponent<engine::MeshRenderer>() ? 1 : 0;
  for (size_t i = 0; i < piece.childCount(); ++i) n += CountLooks(piece.GetChild(i));
  return n;
}
}  // namespace

// room for the module's pieces as it stands when it wakes, its trap's and its cues' among them,
// and for the pickups laid on it later (a module has been seen with 92 looks in its fall), so
// that a fall does not grow the list mid-run
void ModuleCrumble::Awake() { looks.reserve(std::max<size_t>(128, CountLooks(gameObject()) + 64)); }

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
    // whole and on the track: nothing to do until the module's Block switches it on as it falls
    SetEnabled(false);
    return;
  }
  const float dt = world().clock().deltaTime();
  if (!cracked) {
    shownCrack = -1;
    looks.clear();
    Gather(gameObject());
    // the far vault around it stays where it stood, in the dark behind: it does not tumble
    // through the view with the module's stones
    if (engine::GameObject* vault = gameObject().FindChild("Vault")) vault->SetActive(false);
  }
  falling += dt;
  cracked = true;
  const float amount = std::min(0.35f + falling * 1.5f, 1.0f);
  // once whole cracks show, the pieces keep them: nothing to write again
  if (amount != shownCrack)
    for (const engine::Ref<engine::MeshRenderer>& look : looks)
      if (engine::MeshRenderer* mesh = look.Get())  // a piece destroyed meanwhile is skipped
        for (engine::Material& m : mesh->materials) m.crack = amount;
  shownCrack = amount;
  // each module leans its own way, from where it lies, and more the longer it falls
  const engine::Vec3 at = transform().position();
  const float side = std::fmod(std::fabs(at.x * 0.37f + at.z * 0.61f), 2.0f) < 1.0f ? 1.0f : -1.0f;
  const float step = degreesPerSecond * dt * std::min(1.0f + falling * 2.0f, 3.0f);
  transform().SetLocalRotation(transform().localRotation() * engine::Euler(step * 0.8f, 0, side * step));
}

}  // namespace content
