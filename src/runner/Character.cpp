#include "runner/Character.h"

#include <algorithm>
#include <vector>

#include "audio/AudioManager.h"
#include "camera/CamManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/GameManager.h"

using engine::Vec3;

namespace {

void Play(const char* sound) {
  if (AudioManager::main) AudioManager::main->Shot(sound);
}

constexpr float kTimeTolerance = static_cast<float>(engine::kTimeTolerance);

}  // namespace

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

// ---- life and the shield ----

void Character::IsAlive(bool value) {
  isAlive = value;
  if (value) return;
  Play("hit");
  SetAnimBool("run", false);
  GameManager::Instance().GameState(State::gameOver);
  CamManager::Instance().CameraShakePlayer(5, 0.2f);
}

void Character::IsCollision(bool value) {
  isCollision = value;
  if (shield) shield->SetActive(!value);
}

// ---- start and speed ----

void Character::Start() {
  FinMeshRenderer();
  targetPosition = transform().position();
  speedMove = 0;
  // a revived copy counts on from the run's distance
  distance = static_cast<float>(GameManager::Instance().distance);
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

engine::Routine Character::Speed() {
  const float target = GameManager::Instance().currentSpeedCharacter;
  float elapsed = 0;
  for (;;) {
    speedMove = 2 + (target - 2) * elapsed;
    elapsed += world().clock().deltaTime();
    co_await engine::NextFrame{};
    if (elapsed >= 0.7f - kTimeTolerance) {
      speedMove = target;
      co_return;
    }
  }
}

engine::Routine Character::AddSpeed(float newSpeed) {
  // the game flow owns this routine, so it may outlive the copy: touch the runner only
  // through the weak reference
  engine::Ref<Character> self(this);
  engine::World& w = world();
  SetAnimBool("run", newSpeed != 0);
  float remaining = 2;
  for (;;) {
    remaining -= w.clock().deltaTime();
    if (Character* c = self.Get()) c->speedMove += (newSpeed - c->speedMove) * std::clamp(remaining, 0.0f, 1.0f);
    co_await engine::NextFrame{};
    if (remaining <= kTimeTolerance) {
      if (Character* c = self.Get()) c->speedMove = newSpeed;
      co_return;
    }
  }
}

// ---- the frame ----

void Character::Update() {
  // the ground test, distance, collision tests, swipes and the move join with the collision
  // layer (the body and the casts); until then the runner stands where it was placed
}

void Character::Inputs() {
  if (GameManager::Instance().Stategame() != State::playing) return;
  const engine::Input& input = world().input();

  // the arrow keys give the same three commands, for players without a touch screen
  if (input.GetKeyDown(engine::Key::Up)) {
    toJump = true;
    Play("jump");
  }
  if (input.GetKeyDown(engine::Key::Left)) {
    toLeft = true;
    Play("move");
  } else if (input.GetKeyDown(engine::Key::Right)) {
    toRight = true;
    Play("move");
  }

  if (input.touchCount() != 1) return;
  const engine::Touch& touch = input.GetTouch(0);
  if (isSwipping) {
    // both axes over the width, so a swipe means the same on any screen shape
    const float width = static_cast<float>(input.screenWidth);
    const engine::Vec2 d{(touch.position.x - startingTouch.x) / width, (touch.position.y - startingTouch.y) / width};
    if (glm::length(d) > 0.01f) {
      if (std::abs(d.y) > std::abs(d.x)) {
        if (d.y > 0) {
          toJump = true;
          Play("jump");
        }
      } else {
        if (d.x < 0) toLeft = true;
        else toRight = true;
        Play("move");
      }
      isSwipping = false;
    }
  }
  if (touch.phase == engine::TouchPhase::Began) {
    startingTouch = touch.position;
    isSwipping = true;
  } else if (touch.phase == engine::TouchPhase::Ended) {
    isSwipping = false;
  }
}

// ---- movement ----

void Character::Move() {}  // with the collision layer
void Character::MoveToPoint() {}
void Character::DirectionPlatform() {}

Vec3 Character::Gravity() {
  if (isGround() && toJump) {
    toJump = false;
    // 5 units of track at any speed
    jumpTime = speedMove > 0 ? 0.5f / speedMove * 10 : 1;
    time = jumpTime;
    FireTrigger("jump");
  }
  const float dt = world().clock().deltaTime();
  if (time > 0) {
    const float a = jumpCurve.Evaluate((jumpTime - time) / jumpTime);
    time -= dt;
    const float b = jumpCurve.Evaluate((jumpTime - time) / jumpTime);
    return engine::kUp * (b - a) * jumpHeight;
  }
  return gravity * dt;
}

bool Character::isGround() const { return false; }    // with the collision layer
bool Character::isPlatform() const { return false; }  // with the collision layer

// ---- collisions and traps ----

void Character::KillByCollision() {
  IsAlive(false);
  speedMove = 0;
  if (particle) particle->Stop();
  FireTrigger("deadCollision");
  StartRoutine(HitFlash());
}

void Character::isCollide() {}    // with the collision layer
void Character::isGroudTrap() {}  // with the collision layer

engine::Routine Character::isTrap() {
  if (!isAlive) co_return;
  IsAlive(false);
  if (particle) particle->Stop();
  FireTrigger("deadTrap");
  StartRoutine(HitFlash());
  // slide on, slowing from 1.5 units a second to a stop in 1.5 seconds
  float remaining = 1.5f;
  for (;;) {
    remaining -= world().clock().deltaTime();
    speedMove = remaining;
    co_await engine::NextFrame{};
    if (remaining <= kTimeTolerance) {
      speedMove = 0;
      co_return;
    }
  }
}

void Character::HitAttack() {
  if (!isAlive) return;
  IsAlive(false);
  if (particle) particle->Stop();
  speedMove = 0;
  FireTrigger("deadCollision");
}

engine::Routine Character::HitFlash() {
  std::vector<engine::MeshRenderer*> renderers;
  gameObject().GetComponentsInChildren(renderers, true);
  for (auto* r : renderers)
    for (auto& m : r->materials) m.SetColor("_EmissionColor", {0.5f, 0.5f, 0.5f, 1});
  co_await engine::Seconds(0.1);
  for (auto* r : renderers)
    for (auto& m : r->materials) m.SetColor("_EmissionColor", {0, 0, 0, 1});
}

void Character::FinMeshRenderer() {
  std::vector<engine::MeshRenderer*> renderers;
  gameObject().GetComponentsInChildren(renderers, true);
  for (auto* r : renderers)
    for (auto& m : r->materials) m.EnableKeyword("_EMISSION");
}

// ---- revival ----

void Character::RestartPlay() {
  // the turn to the module under the copy joins with the collision layer's sphere cast
  SetAnimBool("run", false);
  FireTrigger("restart");
  Invoke("InitializeGame", 2);
}

void Character::AnimScare() { FireTrigger("scare"); }
