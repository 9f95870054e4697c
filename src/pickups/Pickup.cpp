#include "pickups/Pickup.h"

#include "audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/GameManager.h"
#include "pickups/PickupLedger.h"
#include "track/ObjectPooler.h"

void Pickup::OnTriggerEnter(engine::Collider& other) {
  // a pickup already taken in this physics step stays taken
  if (!gameObject().activeInHierarchy() || !other.gameObject().CompareTag("Player")) return;
  // a dead runner collects nothing: the game over has already stored what the run counts, and
  // a coin the falling body brushed after it would be shown nowhere and stored nowhere
  if (GameManager::Instance().Stategame() == State::gameOver) return;
  if (AudioManager* audio = AudioManager::main.Get()) audio->Shot(row.sound);
  Credit();
  Spawn();
  Achieve();
  world().Get<PickupLedger>().Credited(row.kind, transform().position(), world().clock().time());
  gameObject().SetActive(false);
}

void Pickup::Spawn() {
  ObjectPooler* pool = ObjectPooler::instance.Get();
  engine::GameObject* effect = pool ? pool->GetPooledObject(row.effect) : nullptr;
  if (!effect) return;
  // child 0 marks where the effect shows; the effect keeps its own rotation
  const engine::GameObject& self = gameObject();
  const engine::Vec3 at = self.childCount() > 0 ? self.GetChild(0).transform().position() : transform().position();
  effect->transform().SetPosition(at);
  effect->SetActive(true);
}
