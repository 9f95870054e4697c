#pragma once
#include <array>
#include <cstdio>
#include <string>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "bot/BotHands.h"
#include "bot/BotPlanner.h"
#include "bot/BotRecord.h"
#include "bot/BotSkill.h"
#include "bot/BotView.h"
#include "bot/Sight.h"
#include "engine/core/Random.h"

namespace engine {
class World;
}

namespace bot {

// A player outside the game. It looks at the scene (BotView), decides as a player with its
// skill would, and answers only with what a player has: swipes of its finger and presses of
// the on-screen controls. It presses play, steers the run, and when the run ends continues
// while diamonds last, then restarts.
class Bot {
 public:
  Bot(BotSkill skill, uint64_t seed);

  // Looks and acts for the coming frame: call before the world's frame.
  void BeforeFrame(engine::World& world, double dt);
  // Notes what the frame did (a death, the distance run): call after it.
  void AfterFrame(engine::World& world);

  // Whether it continues a run that ended (while diamonds last, then once by a video) or
  // restarts at once.
  bool continues = true;
  // the menu's control that starts its runs: "btnPlay", or "btnDaily" for the day's run
  std::string playControl = "btnPlay";
  // Keeps away from shields, so that a run proves the track and not the shield.
  void AvoidShields(bool avoid) { view.shieldWorth = avoid ? -8 : 3; }
  // Whether every life is kept in lives(), or only the current one (a long soak keeps counts).
  bool keepLives = true;
  // When above 0, a life lasts about this many seconds (between half and one and a half times
  // it): then the bot looks away and stops steering, so the run ends at the next obstacle, trap
  // or curve. A soak's thousands of runs end soon this way; 0 plays every life as long as it can.
  double lifeSpan = 0;
  // Told of every control the bot presses, before the press (a replay recorder listens).
  std::function<void(std::string_view control)> onPress;

  const BotSkill& skill() const { return skillSet; }
  const std::vector<BotLife>& lives() const { return record; }
  int deaths() const { return deathCount; }
  int continuesUsed() const { return continueCount; }
  int restarts() const { return restartCount; }
  int plays() const { return playCount; }
  // Deaths by cause, in the order of kCauses.
  static constexpr const char* kCauses[] = {"obstacle", "trap", "enemy", "fall", "other"};
  int deathsBy(int cause) const { return causeCount[static_cast<size_t>(cause)]; }
  // The current run's distance while a runner runs, else the last one seen.
  float distance() const { return lastDistance; }

 private:

  void Press(engine::World& world, std::string_view control);
  void Steer(double dt);
  // Steer's parts: the turn's swipe timed for the curve's marker; the lane the runner has
  // arrived in (and whether it has); the swipes that follow the plan chosen.
  void TimeTurn(float lead);
  bool NoteLane(double dt);
  void Follow(const Choice& best, bool canStep, bool canJump);
  void LearnRunner();
  double HandsDelay();
  void NoteDeath(engine::World& world);
  void ClassifyDeath(engine::World& world, BotLife& life);
  void StartLife(engine::World& world);

  void Say(const char* what) const;
  void TraceHazards() const;
  std::FILE* trace = nullptr;
  bool traceHazards = false;

  BotSkill skillSet;
  engine::Random random;
  BotView view;
  BotHands hands;
  BotPlanner planner;
  Sight sight;
  double now = 0;

  // the run as the bot follows it
  Screen lastScreen = Screen::Nothing;
  double screenSince = 0;
  double lastPress = -10;
  bool inLife = false;
  double attention = 0;  // this life's span, when the bot's lives are cut short
  int runIndex = 0;
  int videoRun = -1;  // the run whose continue was a video
  int lifeIndex = 0;
  std::vector<BotLife> record;
  std::array<int, 5> causeCount{};
  int deathCount = 0, continueCount = 0, restartCount = 0, playCount = 0;
  float lastDistance = 0;

  // the steering
  int committedLane = 0;
  float lastLateral = 0;
  float slideRate = 0;  // how fast the runner slides sideways now, per second
  bool wasAirborne = false;
  engine::Vec3 takeoff{0};  // where the jump the runner is in left the ground
  double lateralFree = 0;    // no sideways swipe before this time
  double slideRead = -10;    // when the last sideways swipe was read (or will be)
  double jumpFree = 0;       // no jump swipe before this time
  double turnFree = 0;
  engine::Vec3 headingAtTurn{0};
  bool turnQueued = false;

  const void* learnedFrom = nullptr;
};

}  // namespace bot
