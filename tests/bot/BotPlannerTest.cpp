// The bot plans with the runner's own tuning, learnt from the runner it sees: a longer jump, a
// slower step or another frame rate in the runner's tuning changes what the plan expects.
#include <gtest/gtest.h>

#include "bot/BotPlanner.h"
#include "bot/BotSkill.h"
#include "runner/Character.h"

namespace {

using bot::BotPlanner;
using bot::Hazard;
using bot::HazardKind;

constexpr float kHorizon = 12;

// A runner on the ground in the middle lane at speed 10, its hands free.
bot::Sight Running() {
  bot::Sight sight;
  sight.screen = bot::Screen::Playing;
  sight.speed = 10;
  return sight;
}

bot::Steering Free(float v) {
  bot::Steering steering;
  steering.now = 10;
  steering.slideRead = 0;
  steering.v = v;
  steering.canJump = true;
  return steering;
}

void Add(bot::Sight& sight, Hazard h) { sight.hazards[static_cast<size_t>(sight.hazardCount++)] = h; }

struct Case {
  const char* name;
  void (*tune)(RunnerTuning&);
  Hazard hazard;
  int lane;    // the plan played out: kept (0) or a step to the right (1)
  int jumpAt;  // from the first take-off point, or no jump
  float speed;
  bool clearDefault, clearTuned;
};

TEST(BotPlanner, PlaysOutThePlanWithTheTuningOfTheRunnerItLearnt) {
  const Case cases[] = {
      // a jump from the first take-off point comes down 5 units on: a low wall 6 units past the
      // take-off is met by the default jump and cleared by one 8 units long
      {"jump length", [](RunnerTuning& t) { t.jumpLength = 8; }, {6.0f + 1.0f, 7.5f, -5, 5, 0, 0.5f, HazardKind::Obstacle}, 0,
       0, 10, false, true},
      // a step to the right leaves the middle lane before a block 2.5 units ahead at the default
      // sideways speed, and not at a fifth of it
      {"sideways speed", [](RunnerTuning& t) { t.sidewaysSpeed = 3; }, {2.5f, 4, -0.3f, 0.3f, 0, 3, HazardKind::Obstacle}, 1,
       -1, 10, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bot::BotSkill skill = *bot::BotSkill::Named("perfect");
    for (const bool tuned : {false, true}) {
      Character runner;
      runner.jumpCurve = engine::AnimationCurve::Linear(0, 1, 1, 1);  // a jump holds its height to the end
      if (tuned) c.tune(runner.tuning);
      BotPlanner planner(skill);
      planner.Learn(runner);
      bot::Sight sight = Running();
      sight.speed = c.speed;
      Add(sight, c.hazard);
      bot::Steering steering = Free(c.speed);
      steering.lead = 1.0f;  // the jump's first take-off point lies a unit ahead
      bool avoided = false;
      const float runs = planner.Simulate(sight, steering, c.lane, c.jumpAt, c.speed, kHorizon, &avoided);
      EXPECT_EQ(runs >= kHorizon, tuned ? c.clearTuned : c.clearDefault) << (tuned ? "tuned" : "default") << " runs " << runs;
    }
  }
}

TEST(BotPlanner, ASwipeIsReadInTheSecondFrameAtTheRunnersFrameRate) {
  const bot::BotSkill skill = *bot::BotSkill::Named("good");
  const struct {
    float frameRate;
    float read;
  } cases[] = {{60, 2.0f / 60}, {30, 2.0f / 30}};
  for (const auto& c : cases) {
    Character runner;
    runner.tuning.frameRate = c.frameRate;
    BotPlanner planner(skill);
    planner.Learn(runner);
    EXPECT_FLOAT_EQ(planner.SwipeRead(), c.read) << c.frameRate;
  }
}

}  // namespace
