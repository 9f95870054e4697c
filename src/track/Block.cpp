#include "track/Block.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/GameManager.h"
#include "track/CreatePlatforms.h"
#include "track/ObjectPooler.h"

void Block::Awake() {
  rb = gameObject().GetComponent<engine::RigidBody>();
  if (rb) rb->isKinematic = true;
  if (coins) {
    engine::GameObject& copy =
        world().Instantiate(*coins, transform().position(), transform().rotation(), &gameObject());
    coinsGroup = copy;
    copy.SetActive(false);
    coinsFresh.Capture(copy);
  }
  // room for the trap copy each laying may add
  gameObject().ReserveChildren(gameObject().childCount() + 1);
}

void Block::ShowCoins(bool show) {
  if (engine::GameObject* group = coinsGroup.Get()) group->SetActive(show);
}

void Block::DestroyTrap() {
  if (engine::GameObject* copy = trap.Get()) world().Destroy(*copy);
  trap.Reset();
}

void Block::OnEnable() {
  if (CreatePlatforms::DailyTrack()) coinsFresh.Restore();
  engine::Random& random = CreatePlatforms::TrackRandom(world());
  if (random.Range(0, 100) >= 40) return;
  if (random.Range(0, 3) == 0) {
    DestroyTrap();
    ShowCoins(true);
    return;
  }
  if (!CreatePlatforms::TrackObstacle()) return;
  ShowCoins(false);
  if (traps.empty()) return;
  const engine::Template* chosen = traps[static_cast<size_t>(random.Range(0, static_cast<int>(traps.size())))];
  if (!chosen) return;
  engine::GameObject& copy =
      world().Instantiate(*chosen, transform().position(), transform().rotation(), &gameObject());
  trap = copy;
  copy.SetActive(true);
}

// A module back in the pool keeps no trap, so that it comes out again like a fresh copy.
void Block::OnDisable() { DestroyTrap(); }

void Block::DisableObjects() {
  ShowCoins(false);
  DestroyTrap();
}

// Only the runner in play leaves a module. The dead copy a continue puts away goes while the
// revived runner already stands on the track: its going leaves nothing, so the module the
// runner is revived on, which the dead copy may still touch, stays whole under it.
void Block::OnTriggerExit(engine::Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  if (GameManager::HasInstance()) {
    const engine::GameObject* runner = GameManager::Instance().CurrentAvatarObject();
    if (runner && runner != &other.gameObject()) return;
  }
  LeaveTrack();
}

// Dropped from the list at once, so a module that is still falling no longer counts towards the
// generator's limit.
void Block::LeaveTrack() {
  CreatePlatforms::Instance().RemovePlatformList(gameObject());
  StartRoutine(DisableObject(0.2f));
}

engine::Routine Block::DisableObject(float _time) {
  co_await engine::Seconds(_time);
  if (ObjectPooler* effects = ObjectPooler::instance.Get()) {
    if (engine::GameObject* effect = effects->GetPooledObject(ParticleNameText(particle))) {
      const engine::Transform& exit = gameObject().GetChild(0).transform();
      effect->transform().SetPositionAndRotation(exit.position(), exit.rotation());
      effect->SetActive(true);
    }
  }
  if (rb) rb->isKinematic = false;
  if (fall) fall->SetEnabled(true);
  co_await engine::Seconds(time);
  if (rb) {
    rb->isKinematic = true;
    rb->velocity = engine::Vec3{0};
  }
  DestroyTrap();
  gameObject().SetActive(false);
}
