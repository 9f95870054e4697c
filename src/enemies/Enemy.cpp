#include "enemies/Enemy.h"

#include "audio/AudioManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/GameManager.h"

Enemy::Enemy() {
  RegisterRoutine("Attack", [this] { return Attack(); });
  RegisterRoutine("Out", [this] { return Out(); });
}

void Enemy::OnEnable() {
  bx = gameObject().GetComponentInChildren<engine::BoxCollider>(true);
  if (bx) bx->SetEnabled(true);
  // an enemy put away in the middle of an attack or of leaving comes back ready to watch
  attacking = false;
}

void Enemy::Update() {
  // only in a run under way: it stays still in the opening, during a pause and after the game over
  const GameManager& game = GameManager::Instance();
  if (game.Stategame() != State::playing || game.isPaused()) return;
  engine::GameObject* from = checkCollision.Get();
  const engine::Vec3 origin = from ? from->transform().position() : transform().position();
  engine::RaycastHit hit;
  // the track's trigger volumes (module areas, pickups, traps) are no sight line's end
  if (!world().Get<engine::PhysicsWorld>().Raycast(origin, transform().forward(), hit, distanceAttack, layerAttack,
                                                    engine::QueryTriggers::Ignore))
    return;
  if (attacking || !hit.gameObject().CompareTag("Player")) return;
  attacking = true;
  StartRoutine(Attack());
  if (isBoss) StartRoutine(Out());
}

engine::Routine Enemy::Attack() {
  if (engine::Animator* a = anim.Get()) a->SetTrigger("attack");
  if (AudioManager* audio = AudioManager::main.Get()) audio->Shot(effectAttack);
  co_await engine::Seconds(timeAttack);
  // a boss enemy is leaving by now and attacks only once
  if (!isBoss) attacking = false;
}

engine::Routine Enemy::Out() {
  // the runner passes through a leaving enemy
  if (engine::BoxCollider* body = bx.Get()) body->SetEnabled(false);
  attacking = true;
  co_await engine::Seconds(timeAttack);
  if (particleOut) world().Instantiate(*particleOut, transform().position(), engine::Identity());
  if (engine::Animator* a = anim.Get()) a->SetTrigger("out");
  co_await engine::Seconds(timeAttack);
  gameObject().SetActive(false);
}
