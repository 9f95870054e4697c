#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/GameScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/GameManager.h"
#include "game/State.h"
#include "runner/Character.h"
#include "support/TestWorld.h"
#include "ui/RewardFlight.h"

namespace {

// The game's own scene, a run under way, its HUD laid out every frame as a drawn frame is.
struct RunWithHud {
  engine::World world{QuietWorld()};
  RewardFlight* flight = nullptr;
  RunWithHud() {
    world.input().screenWidth = 540;
    world.input().screenHeight = 960;
    world.settings().SetInt("tutor", 1);
    content::BuildGameScene(world);
    Seconds(3);
    // the play button, as a finger presses it: it also brings the HUD up
    std::string why;
    if (engine::GameObject* play = world.Find("btnPlay"))
      world.Get<engine::UiSystem>().PressControl(*play->GetComponent<engine::Button>(), why);
    Seconds(8);
    // held still, so that no coin on the track is taken meanwhile, and the last ones have landed
    GameManager::Instance().IsPauded();
    Seconds(1);
    if (engine::GameObject* hud = world.Find("pl_game")) flight = hud->GetComponent<RewardFlight>();
  }
  void Frame() {
    world.Frame(1.0 / 60);
    world.Get<engine::UiSystem>().Layout();
  }
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) Frame();
  }
  engine::Vec2 Centre(const engine::RectTransform& r) const { return r.toScreen().Apply(r.rectMin() + r.rectSize() * 0.5f); }
  const engine::RectTransform* Flyer() const {
    for (const auto& f : flight->flyers)
      if (f && f->gameObject().activeInHierarchy()) return f.Get();
    return nullptr;
  }
};

}  // namespace

TEST(RewardFlight, ACoinTakenFliesFromTheRunnerIntoTheCounterWhichBumps) {
  RunWithHud run;
  ASSERT_EQ(GameManager::Instance().Stategame(), State::playing);
  ASSERT_NE(run.flight, nullptr);
  ASSERT_EQ(run.flight->Flying(), 0);
  GameManager::Instance().addScore(1);
  ASSERT_EQ(run.flight->Flying(), 1);
  const engine::Vec2 goal = run.Centre(*run.flight->target);
  std::vector<float> apart;
  float biggestBump = 1;
  for (int i = 0; i < 60; ++i) {
    run.Frame();
    if (const engine::RectTransform* flyer = run.Flyer()) apart.push_back(glm::length(run.Centre(*flyer) - goal));
    biggestBump = std::max(biggestBump, run.flight->Bump());
  }
  ASSERT_GE(apart.size(), 15u);  // about 0.4 s in the air
  EXPECT_LE(apart.size(), 30u);
  EXPECT_GT(apart.front(), 200);  // it left from the runner, far below the counter
  for (size_t i = 1; i < apart.size(); ++i) EXPECT_LT(apart[i], apart[i - 1] + 1.0f) << i;
  EXPECT_LT(apart.back(), 0.25f * apart.front());
  EXPECT_EQ(run.flight->Flying(), 0);
  EXPECT_GT(biggestBump, 1.15f);
  EXPECT_FLOAT_EQ(run.flight->Bump(), 1);  // and settles again
  EXPECT_FLOAT_EQ(run.flight->counter->transform().localScale().x, 1);
}

TEST(RewardFlight, ManyCoinsAtOnceFlyAsManyAsThereAreIconsAndASetBackCountFliesNone) {
  RunWithHud run;
  ASSERT_NE(run.flight, nullptr);
  for (int i = 0; i < 20; ++i) GameManager::Instance().addScore(1);
  EXPECT_EQ(run.flight->Flying(), RewardFlight::kFlyers);
  run.Seconds(1);
  EXPECT_EQ(run.flight->Flying(), 0);
  GameManager::Instance().Restart();  // counters back to 0: nothing was taken
  run.Frame();
  EXPECT_EQ(run.flight->Flying(), 0);
}
