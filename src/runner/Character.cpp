#include "runner/Character.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

// The ground, collision and game-flow parts join as the physics and the game flow land.

Character::Character() {
  RegisterRoutine("isTrap", [this] { return isTrap(); });
  RegisterMethod("InitializeGame", [this] { InitializeGame(); });
}

void Character::FireTrigger(const char* name) {
  if (anim) anim->SetTrigger(name);
}

void Character::SetAnimBool(const char* name, bool value) {
  if (anim) anim->SetBool(name, value);
}

void Character::IsAlive(bool value) {
  isAlive = value;
  if (value) return;
  SetAnimBool("run", false);
}

void Character::IsCollision(bool value) {
  isCollision = value;
  if (shield) shield->SetActive(!value);
}

void Character::Start() {
  FinMeshRenderer();
  targetPosition = transform().position();
  speedMove = 0;
  contDistance = static_cast<int>(distance) + 1;
  if (particle) particle->Stop();
  toJump = false;
  IsAlive(true);
}

void Character::InitializeGame() {
  StartRoutine(Speed());
  toJump = false;
  IsAlive(true);
  if (particle) particle->Stop();
  SetAnimBool("run", true);
}

engine::Routine Character::Speed() { co_return; }
engine::Routine Character::AddSpeed(float /*newSpeed*/) { co_return; }
engine::Routine Character::isTrap() { co_return; }
engine::Routine Character::HitFlash() { co_return; }

void Character::HitAttack() {}
void Character::RestartPlay() {}
void Character::AnimScare() { FireTrigger("scare"); }
void Character::Update() {}
void Character::Inputs() {}
void Character::Move() {}
void Character::MoveToPoint() {}
void Character::DirectionPlatform() {}
engine::Vec3 Character::Gravity() { return gravity; }
bool Character::isGround() const { return false; }
bool Character::isPlatform() const { return true; }
void Character::isCollide() {}
void Character::isGroudTrap() {}
void Character::KillByCollision() {}

void Character::FinMeshRenderer() {
  std::vector<engine::MeshRenderer*> renderers;
  gameObject().GetComponentsInChildren(renderers, true);
  for (auto* r : renderers)
    for (auto& m : r->materials) m.EnableKeyword("_EMISSION");
}
