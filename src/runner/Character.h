#pragma once
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "runner/RunnerTuning.h"

namespace engine {
class Animator;
class CharacterController;
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

// The runner on every avatar: reads swipes (and the arrow keys), runs along the track's two
// world directions, steps sideways and turns on curve markers, jumps along its curve, falls at
// a constant rate, dies on obstacles, traps and falls, and comes back on a continue.
//
// Speed changes: the game flow starts the AddSpeed routine on its own component, so that it
// keeps its 2 seconds even when the avatar copy goes away:
//     GameManager::Instance().StartRoutine(character.AddSpeed(speed));
// The routine holds only a weak reference to the runner; once the copy is destroyed, or the
// runner has died, it does nothing more and ends when its time is over. Starting it on the runner itself works too
// (character.StartRoutine(character.AddSpeed(speed))), and then ends with the copy.
class Character : public engine::Component {
 public:
  Character();

  // designer-set
  RunnerTuning tuning;
  float laneDistance = 1.5f;
  float jumpHeight = 1.5f;
  engine::AnimationCurve jumpCurve;
  int layerGround = 0;   // mask of the track floors and curve markers
  int layerObjects = 0;  // mask of the obstacles and traps
  engine::Transform* groundCheck = nullptr;  // at the avatar's feet
  engine::Transform* objectCheck = nullptr;  // where the forward test starts
  engine::ParticleSystem* particle = nullptr;  // running dust
  engine::Animator* anim = nullptr;
  engine::CharacterController* controller = nullptr;
  engine::GameObject* shield = nullptr;
  engine::GameObject* trail = nullptr;

  // run state
  float speedMove = 0;
  float distance = 0;
  float jumpTime = 1;
  float time = 0;        // seconds left of the current jump
  int contDistance = 0;  // the next whole distance to report
  engine::Vec3 gravity{0, -12, 0};
  bool isAlive = false;
  bool toLeft = false, toRight = false, toJump = false;
  bool isCollision = true;
  engine::Vec3 targetPosition{0};
  engine::Vec3 moveDir{0};
  bool isSwipping = false;
  engine::Vec2 startingTouch{0};

  bool IsAlive() const { return isAlive; }
  // Setting false is the death: the sound, the run animation off, the game over, the shake.
  void IsAlive(bool value);
  bool IsCollision() const { return isCollision; }
  // false turns the shield on and shows its visual.
  void IsCollision(bool value);
  engine::GameObject* Trail() const { return trail; }
  void Trail(engine::GameObject* value) { trail = value; }

  // Starts running: from speed 2 up to the game's current speed.
  void InitializeGame();
  // Changes the forward speed over 2 seconds (see the note above on who starts it).
  engine::Routine AddSpeed(float newSpeed);
  // The trap death; also started by name ("isTrap") by trap volumes.
  engine::Routine isTrap();
  // A kill by an attack, for animation events.
  void HitAttack();
  // Revives a copy just placed by a continue: faces along the module under it, stands for
  // 2 seconds and then runs.
  void RestartPlay();
  // The fright at the boss's arrival.
  void AnimScare();

  void Start() override;
  void Update() override;

 private:
  engine::Routine Speed();
  engine::Routine HitFlash();
  void Inputs();
  void Move();
  void MoveToPoint();
  void DirectionPlatform();
  engine::Vec3 Gravity();
  bool isGround() const;
  bool isPlatform() const;
  void isCollide();
  void isGroudTrap();
  void KillByCollision();
  void FinMeshRenderer();
  void FireTrigger(const char* name);
  void SetAnimBool(const char* name, bool value);

  bool leftCommand = false;  // which sideways command DirectionPlatform is looking at
  // each material's own emission (a glowing orb's light), in the order the renderers are
  // found, so the hit flash gives it back instead of putting it out
  std::vector<engine::Vec4> ownEmission;
};
