/*
 * Keeps the clock of an effect: Play rewinds it, Update advances it by the world's delta time, and
 * a one-shot that reaches its duration ends with its stop action.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

void ParticleSystem::Play() {
  playing = true;
  elapsed = 0;
  ++plays;
}

void ParticleSystem::Stop() { playing = false; }

void ParticleSystem::OnEnable() {
  // a pooled effect plays afresh each time it is handed out
  if (playOnAwake) Play();
}

void ParticleSystem::Update() {
  if (!playing) return;
  elapsed += world().clock().deltaTime();
  if (loop || elapsed < duration) return;
  // Cleared first, so the stop action runs once per play; Stop does not trigger it.
  playing = false;
  switch (stopAction) {
    case StopAction::None: break;
    case StopAction::Deactivate: gameObject().SetActive(false); break;
    case StopAction::Destroy: world().Destroy(gameObject()); break;
  }
}

}  // namespace engine
