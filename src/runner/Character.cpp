#include "runner/Character.h"

#include <algorithm>
#include <vector>

#include "audio/AudioManager.h"
#include "camera/CamManager.h"
#include "camera/HitStaging.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/Haptics.h"
#include "game/GameManager.h"
#include "track/CreatePlatforms.h"

using engine::Vec3;

namespace {

// Directions along the track compare equal when they are this close.
bool Same(const Vec3& a, const Vec3& b) {
  const Vec3 d = a - b;
  return glm::dot(d, d) < 1e-10f;
}

void Play(const char* sound) {
  if (AudioManager::main) AudioManager::main->Shot(sound);
}

constexpr float kTimeTolerance = static_cast<float>(engine::kTimeTolerance);

// The run-up of a start: from this speed up towards the run speed, for this long.
constexpr float kRunUpSpeed = 2;
constexpr float kRunUpSeconds = 0.7f;
// How long a speed change takes.
constexpr float kSpeedChangeSeconds = 2;
// A trap death slides the runner on, slowing from this speed to a stop in as many seconds.
constexpr float kTrapSlide = 1.5f;
// A copy that fell off the track goes this long after the fall; a revived one stands this long.
constexpr float kFallenCopySeconds = 2;
constexpr float kRevivalStandSeconds = 2;
// How far the tests reach: obstacles ahead, traps underfoot (a small sphere), the track below
// (for a fall) and the curve marker under a sideways command.
constexpr float kObstacleReach = 0.15f;
constexpr float kGroundTrapRadius = 0.1f;
constexpr float kGroundTrapReach = 0.12f;
constexpr float kFallDepth = 10;
constexpr float kMarkerProbeRadius = 0.5f;
constexpr float kMarkerProbeReach = 1;
// what a player feels: a long pulse at a death, a short one when the shield takes a hit
constexpr int kDeathPulseMs = 180;
constexpr int kShieldPulseMs = 40;
constexpr float kRevivalProbeReach = 0.5f;
// The flash of a death: this grey, for this long.
constexpr float kFlashGrey = 0.5f;
constexpr double kFlashSeconds = 0.1;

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
  const bool wasAlive = isAlive;
  isAlive = value;
  if (value) return;
  if (wasAlive) world().Get<engine::Haptics>().Pulse(kDeathPulseMs);
  if (wasAlive && HitStaging::HasInstance()) HitStaging::Instance().Death(*this);
  Play("hit");
  Play("stingDeath");  // a phrase over the music marks the end of the run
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
    speedMove = kRunUpSpeed + (target - kRunUpSpeed) * elapsed;
    elapsed += world().clock().deltaTime();
    co_await engine::NextFrame{};
    if (!isAlive) co_return;  // a runner that dies during its run-up stays where it fell
    if (elapsed >= kRunUpSeconds - kTimeTolerance) {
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
  float remaining = kSpeedChangeSeconds;
  for (;;) {
    remaining -= w.clock().deltaTime();
    // a dead runner stops for good: its death sets the speed, and no later change moves it
    if (Character* c = self.Get(); c && c->isAlive)
      c->speedMove += (newSpeed - c->speedMove) * std::clamp(remaining, 0.0f, 1.0f);
    co_await engine::NextFrame{};
    if (remaining <= kTimeTolerance) {
      if (Character* c = self.Get(); c && c->isAlive) c->speedMove = newSpeed;
      co_return;
    }
  }
}

// ---- the frame ----

void Character::Update() {
  const float dt = world().clock().deltaTime();
  if (isGround()) {
    SetAnimBool("isGround", true);
    if (particle && !particle->isPlaying() && speedMove > 0) particle->Play();
  } else {
    SetAnimBool("isGround", false);
    if (particle) particle->Stop();
    if (isAlive && !isPlatform()) {
      // off the track: nothing below to land on
      StartRoutine(isTrap());
      world().Destroy(gameObject(), kFallenCopySeconds);
    }
  }

  if (isAlive && speedMove > 0) {
    distance += dt * speedMove;
    if (distance >= static_cast<float>(contDistance)) {
      contDistance += 1;
      GameManager::Instance().addDistance(static_cast<int>(distance));
    }
    isGroudTrap();
    isCollide();
    Inputs();
  }
  Move();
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
    if (glm::length(d) > tuning.swipeFraction) {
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

void Character::Move() {
  if (isAlive) {
    if (toLeft) {
      targetPosition = transform().position() - transform().right() * laneDistance;
      leftCommand = true;
      DirectionPlatform();
      FireTrigger("left");
      toLeft = false;
    } else if (toRight) {
      targetPosition = transform().position() + transform().right() * laneDistance;
      leftCommand = false;
      DirectionPlatform();
      FireTrigger("right");
      toRight = false;
    }
  }
  MoveToPoint();
  const float dt = world().clock().deltaTime();
  const Vec3 forward = transform().forward();
  if (Same(forward, engine::kForward)) moveDir = Vec3{moveDir.x, Gravity().y, speedMove * dt};
  else if (Same(forward, engine::kRight)) moveDir = Vec3{speedMove * dt, Gravity().y, moveDir.z};
  if (controller) controller->Move(moveDir);
}

void Character::MoveToPoint() {
  const Vec3 position = transform().position();
  if (Same(targetPosition, position)) return;
  const Vec3 delta = targetPosition - position;
  const Vec3 step = glm::normalize(delta) * tuning.sidewaysSpeed * world().clock().deltaTime();
  moveDir = glm::dot(step, step) < glm::dot(delta, delta) ? step : delta;
}

void Character::DirectionPlatform() {
  engine::RaycastHit hit;
  const Vec3 origin = transform().position() + (controller ? controller->center : Vec3{0});
  if (!world().Get<engine::PhysicsWorld>().SphereCast(origin, kMarkerProbeRadius, -transform().up(), hit,
                                                      kMarkerProbeReach, layerGround))
    return;
  const engine::GameObject& marker = hit.collider->gameObject();
  const Vec3 forward = transform().forward();
  if (marker.CompareTag("CurveLeft") && leftCommand && !Same(forward, engine::kForward)) {
    transform().SetForward(engine::kForward);
    targetPosition.x = marker.transform().position().x;
  } else if (marker.CompareTag("CurveRight") && !leftCommand && !Same(forward, engine::kRight)) {
    transform().SetForward(engine::kRight);
    targetPosition.z = marker.transform().position().z;
  }
}

Vec3 Character::Gravity() {
  if (isGround() && toJump) {
    toJump = false;
    jumpTime = speedMove > 0 ? tuning.jumpLength / speedMove : tuning.standingJumpSeconds;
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

bool Character::isGround() const {
  if (!groundCheck) return false;
  const float radius = controller ? controller->radius : 0.5f;
  return world().Get<engine::PhysicsWorld>().CheckSphere(groundCheck->position(), radius, layerGround,
                                                          engine::QueryTriggers::Ignore);
}

bool Character::isPlatform() const {
  if (!groundCheck) return false;
  engine::RaycastHit hit;
  return world().Get<engine::PhysicsWorld>().Raycast(groundCheck->position(), -transform().up(), hit, kFallDepth,
                                                      engine::LayerMask::All);
}

// ---- collisions and traps ----

void Character::KillByCollision() {
  IsAlive(false);
  speedMove = 0;
  if (particle) particle->Stop();
  FireTrigger("deadCollision");
  StartRoutine(HitFlash());
}

void Character::isCollide() {
  if (!objectCheck) return;
  engine::RaycastHit hit;
  const float radius = controller ? controller->radius : 0.5f;
  engine::PhysicsWorld& physics = world().Get<engine::PhysicsWorld>();
  // solid pieces only: a trap's volume is no obstacle to make passable, it kills on entry
  if (!physics.SphereCast(objectCheck->position(), radius, transform().forward(), hit, kObstacleReach, layerObjects,
                          engine::QueryTriggers::Ignore))
    return;
  if (!isCollision) {
    // with the shield on, this obstacle stays passable for this copy from now on
    if (controller && !physics.GetIgnoreCollision(*hit.collider, *controller)) {
      physics.IgnoreCollision(*hit.collider, *controller);
      world().Get<engine::Haptics>().Pulse(kShieldPulseMs);
      if (HitStaging::HasInstance()) HitStaging::Instance().ShieldHit(hit.point);
    }
    return;
  }
  const engine::GameObject& object = hit.collider->gameObject();
  if ((object.CompareTag("Obstaculo") || object.CompareTag("Armadilha")) && isAlive) KillByCollision();
}

void Character::isGroudTrap() {
  if (!groundCheck) return;
  engine::RaycastHit hit;
  if (!world().Get<engine::PhysicsWorld>().SphereCast(groundCheck->position(), kGroundTrapRadius, -groundCheck->up(),
                                                       hit, kGroundTrapReach, layerObjects,
                                                       engine::QueryTriggers::Ignore))
    return;
  if (isCollision && hit.collider->gameObject().CompareTag("Armadilha") && isAlive) KillByCollision();
}

engine::Routine Character::isTrap() {
  if (!isAlive) co_return;
  IsAlive(false);
  Play("trap");
  if (particle) particle->Stop();
  FireTrigger("deadTrap");
  StartRoutine(HitFlash());
  float remaining = kTrapSlide;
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
    for (auto& m : r->materials) m.SetColor("_EmissionColor", {kFlashGrey, kFlashGrey, kFlashGrey, 1});
  co_await engine::Seconds(kFlashSeconds);
  size_t i = 0;
  for (auto* r : renderers)
    for (auto& m : r->materials) {
      m.SetColor("_EmissionColor", i < ownEmission.size() ? ownEmission[i] : engine::Vec4{0, 0, 0, 1});
      ++i;
    }
}

void Character::FinMeshRenderer() {
  std::vector<engine::MeshRenderer*> renderers;
  gameObject().GetComponentsInChildren(renderers, true);
  ownEmission.clear();
  for (auto* r : renderers)
    for (auto& m : r->materials) {
      m.EnableKeyword("_EMISSION");
      ownEmission.push_back(m.GetColor("_EmissionColor"));
    }
}

// ---- revival ----

void Character::RestartPlay() {
  engine::RaycastHit hit;
  const Vec3 centre = controller ? controller->center : Vec3{0, 1, 0};
  const float radius = controller ? controller->height / 2 : 1.0f;
  if (world().Get<engine::PhysicsWorld>().SphereCast(transform().position() + centre, radius, -transform().up(), hit,
                                                      kRevivalProbeReach, layerGround)) {
    const engine::GameObject& under = hit.collider->gameObject();
    transform().SetForward(under.transform().forward());
    const auto& modules = CreatePlatforms::Instance().ListPlatforms();
    if (modules.size() > 1 && modules[1] && modules[1]->CompareTag("PlatformCurve") && under.CompareTag("CurveLeft"))
      transform().SetForward(engine::kRight);
    if (!modules.empty() && modules[0] && modules[0]->CompareTag("PlatformCurve") && under.CompareTag("CurveRight"))
      transform().SetForward(engine::kRight);
  }
  SetAnimBool("run", false);
  FireTrigger("restart");
  if (HitStaging::HasInstance()) HitStaging::Instance().Revival(*this);
  Invoke("InitializeGame", kRevivalStandSeconds);
}

void Character::AnimScare() { FireTrigger("scare"); }
