#include "camera/HitStaging.h"

#include <algorithm>
#include <array>

#include "engine/camera/ViewGuard.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "progress/PlayerSettings.h"
#include "runner/Character.h"

namespace {

using engine::Vec3;

// the middle of the runner's body, where a hit is aimed and the view punches in
Vec3 Chest(const Character& runner) { return runner.transform().position() + engine::kUp * 1.0f; }

}  // namespace

void HitStaging::Death(const Character& runner) {
  stopLeft = hitStop;
  if (engine::ViewGuard* g = guard.Get()) g->Hold(hitStop);
  deathPending = true;
  deathAt = Chest(runner);
  // the view comes in on where the body goes down, a little lower than its chest
  punchAt = runner.transform().position() + engine::kUp * 0.6f;

  // what killed it: the nearest obstacle or trap at the runner's front or under its feet
  debrisPending = false;
  std::array<engine::Collider*, 16> near{};
  const Vec3 probe = runner.transform().position() + engine::kUp * 0.6f + runner.transform().forward() * 0.4f;
  const size_t n = world().Get<engine::PhysicsWorld>().OverlapSphere(probe, 1.0f, near,
                                                                     static_cast<uint32_t>(runner.layerObjects),
                                                                     engine::QueryTriggers::Collide);
  float best = 1e9f;
  for (size_t i = 0; i < n; ++i) {
    const engine::GameObject& o = near[i]->gameObject();
    const bool trap = o.CompareTag("Armadilha");
    if (!trap && !o.CompareTag("Obstaculo")) continue;
    const Vec3 at = o.transform().position();
    const float d = glm::length(at - probe);
    if (d >= best) continue;
    best = d;
    // stone off an obstacle's face, sparks of dark iron off a trap
    debrisAt = trap ? Vec3{at.x, runner.transform().position().y + 0.3f, at.z} : (at + probe) * 0.5f;
    debrisColour = trap ? engine::Vec4{0.42f, 0.3f, 0.28f, 1} : engine::Vec4{0.52f, 0.48f, 0.44f, 1};
    debrisPending = true;
  }
}

bool HitStaging::Still() const { return world().Get<PlayerSettings>().reducedMotion(); }

void HitStaging::ShieldHit(const Vec3& at) {
  Flash(at, {0.55f, 0.85f, 1.0f}, 5, 0.22f);
  if (engine::ViewGuard* g = guard.Get(); g && !Still()) g->Kick(at, 0.06f, 0.18f);
}

void HitStaging::Bolt(const Vec3& at) {
  Flash(at, {1.0f, 0.5f, 0.2f}, 6, 0.25f);
  if (engine::ViewGuard* g = guard.Get(); g && !Still()) g->Kick(at, 0.1f, 0.22f);
}

void HitStaging::Revival(const Character& runner) {
  deathPending = false;
  stopLeft = 0;
  Flash(Chest(runner), {1.0f, 0.85f, 0.45f}, 5, 0.7f);
  // the view eases back out to the run's distance as the new runner stands
  if (engine::ViewGuard* g = guard.Get()) g->ReleasePunch(0.6f);
}

void HitStaging::Flash(const Vec3& at, const Vec3& colour, float intensity, float seconds) {
  if (Still()) return;  // no flash for a player who asked for reduced motion
  flashLeft = flashSeconds = seconds;
  flashPeak = intensity;
  flashColour = colour;
  if (engine::Light* light = flash.Get()) {
    light->gameObject().transform().SetPosition(at + engine::kUp * 0.3f);
    light->color = colour;
    light->intensity = intensity;
  }
  if (engine::MeshRenderer* glow = flashGlow.Get()) {
    glow->gameObject().transform().SetPosition(at);
    glow->gameObject().SetActive(true);
  }
}

void HitStaging::Throw(const Vec3& at, const engine::Vec4& colour) {
  engine::ParticleSystem* p = debris.Get();
  if (!p) return;
  p->gameObject().transform().SetPosition(at);
  p->color = colour;
  p->Play();
}

float HitStaging::PunchShare() const { return guard ? guard->PunchShare() : 0.0f; }
float HitStaging::FlashIntensity() const { return flashLeft > 0 && flash ? flash->intensity : 0.0f; }

void HitStaging::Update() {
  const float dt = world().clock().deltaTime();
  if (stopLeft > 0) stopLeft = std::max(stopLeft - dt, 0.0f);
  if (deathPending && stopLeft <= 0) {
    // the hit-stop is over: the blow lands
    deathPending = false;
    // over the runner's shoulders, where the view sees it past the body
    Flash(deathAt + engine::kUp * 0.7f, {1.0f, 0.8f, 0.65f}, 14, 0.3f);
    if (engine::ViewGuard* g = guard.Get(); g && !Still()) g->Punch(punchAt, punchShare, 0.18f);
    if (debrisPending) Throw(debrisAt, debrisColour);
    debrisPending = false;
  }
  if (flashLeft > 0) {
    flashLeft = std::max(flashLeft - dt, 0.0f);
    const float k = flashSeconds > 0 ? flashLeft / flashSeconds : 0.0f;
    if (engine::Light* light = flash.Get()) light->intensity = flashPeak * k * k;
    if (engine::MeshRenderer* glow = flashGlow.Get()) {
      glow->material().emissionColor = engine::Vec4(flashColour * k, 1);
      if (flashLeft <= 0) glow->gameObject().SetActive(false);
    }
  }
}
