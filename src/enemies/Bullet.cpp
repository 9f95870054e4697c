#include "enemies/Bullet.h"

#include "camera/HitStaging.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "game/GameManager.h"
#include "runner/Character.h"

void Bullet::Awake() {
  if (engine::RigidBody* body = rb.Get()) body->velocity = transform().forward() * speed;
  world().Destroy(gameObject(), 3.0f);
}

void Bullet::Update() { Detectar(); }

void Bullet::Detectar() {
  engine::RaycastHit hit;
  // a shot flies through trigger volumes (module areas, pickups) and stops only at bodies
  if (!world().Get<engine::PhysicsWorld>().SphereCast(transform().position(), 0.4f, transform().forward(), hit, 0.5f,
                                                       engine::LayerMask::DefaultRaycast, engine::QueryTriggers::Ignore))
    return;
  if (!hit.gameObject().CompareTag("Player")) return;
  if (impact) world().Instantiate(*impact, transform().position(), engine::Identity());
  if (HitStaging::HasInstance()) HitStaging::Instance().Bolt(transform().position());
  // after game over (or before the run) the hit shows but changes nothing
  if (GameManager::Instance().Stategame() == State::playing) {
    const Character* runner = hit.gameObject().GetComponent<Character>();
    GameManager::Instance().SetSpeedCharacter(runner ? runner->tuning.boltBoost : RunnerTuning{}.boltBoost);
  }
  world().Destroy(gameObject());
}
