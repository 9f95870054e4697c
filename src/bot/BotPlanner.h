#pragma once
#include <array>

#include "bot/BotSkill.h"
#include "bot/Sight.h"
#include "engine/core/Math.h"
#include "runner/RunnerTuning.h"

class Character;

namespace bot {

// Where the bot's hands stand when it plans: what they have committed the runner to and when
// they may swipe again.
struct Steering {
  double now = 0;
  int committedLane = 0;     // the lane the runner is in or is stepping to
  double lateralFree = 0;    // no sideways swipe before this time
  double slideRead = -10;    // when the last sideways swipe was read (or will be)
  float slideRate = 0;       // how fast the runner slides sideways now, per second
  float pendingTakeoff = -1;  // how far ahead a jump swiped and not read yet leaves the ground
  engine::Vec3 takeoff{0};   // where the jump the runner is in left the ground
  bool turnQueued = false;   // a turn's swipe waits to be read: the runner keeps its lane
  bool canJump = false;      // the hands may swipe a jump now
  float v = 1;               // the runner's speed
  float lead = 0;            // the track run before a swipe queued now is read
};

// A lane, kept or stepped to, and the jump on the way if any.
struct Choice {
  int lane = 0;
  int jumpAt = -1;  // the take-off point's index, or none
  float runs = -1;  // how far it runs before something touches it
  bool clear = false;
  bool touchesAvoided = false;
};

struct Plan {
  Choice best;
  // every lane played out, and its score, for a developer's trace
  std::array<Choice, 3> lanes{};
  std::array<float, 3> scores{};
  std::array<bool, 3> played{};
};

// The bot's mind: it looks at the track ahead (a Sight) and returns a plan. It knows the runner
// as a player learns it, from the runner itself: its tuning, its jump's shape, its body; it
// changes nothing, so the same look and the same hands give the same plan.
class BotPlanner {
 public:
  static constexpr int kTakeoffs = 13;
  static constexpr float kTakeoffSpacing = 0.3f;
  // how long a sideways step takes to all but arrive
  static constexpr double kStepTime = 0.16;
  // how far before a curve's marker a sideways swipe is still a step
  static constexpr float kCurveReach = 0.9f;

  explicit BotPlanner(const BotSkill& skill) : skill(skill) {}

  // Learns the runner: its tuning, how high and how long it jumps, and its body's size.
  void Learn(const Character& runner);
  const RunnerTuning& tuning() const { return runnerTuning; }
  // A swipe is read in the second frame of its touch.
  float SwipeRead() const { return 2.0f / runnerTuning.frameRate; }

  Plan Choose(const Sight& sight, const Steering& steering) const;

  // How far the plan runs before something touches it: to `lane` (its first swipe no sooner
  // than stepAfter seconds from now), jumping from take-off point jumpAt if any, at speed v.
  float Simulate(const Sight& sight, const Steering& steering, int lane, int jumpAt, float v, float horizonRun,
                 bool* touchesAvoided, float stepAfter = 0) const;
  // The feet's height over the floor when the runner is `ahead` further along, from the jump
  // it is in (0 on the ground).
  float FeetAt(const Sight& sight, const Steering& steering, float ahead) const;

  float bodyRadius = 0.35f;
  float bodyHeight = 1.6f;

 private:
  float JumpHeightAt(float along) const;

  const BotSkill& skill;
  RunnerTuning runnerTuning;
  // the feet's height over the ground along the track a jump spans
  static constexpr int kJumpSamples = 101;
  std::array<float, kJumpSamples> jumpHeight{};
};

}  // namespace bot
