/*
 * Drives the run's counters and speed through GameManager's own calls and reads back its fields,
 * the collection callbacks and SpeedTime. The distance ladder raises speedCharacter;
 * currentSpeedCharacter is the speed in force, which a boost lifts and a pause sets to 0. The end
 * of a boost or of a pause copies the first into the second. SpeedTime is 4.5 over a speed and is
 * set anew by a raise, a boost and a resume, but not by a boost's end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "game/GameScene.h"
#include "support/LocalServices.h"
#include "support/PlayedSounds.h"

namespace {

TEST(RunCounters, EveryHundredthCoinGivesADiamondAndSomeUnlockAnAchievement) {
  GameScene scene;
  GameManager& g = *scene.game;
  std::vector<int32_t> heard;
  // The callback receives the new total, not the amount added: the last value heard is 1000,
  // though each call adds 1.
  const auto id = GameManager::AddCollectionScore([&](int32_t s) { heard.push_back(s); });
  for (int i = 0; i < 1000; ++i) {
    g.addScore(1);
    // past the repeat guard, so that each diamond's sound is heard
    if (i % 100 == 99) scene.Run(0.1);
  }
  GameManager::RemoveCollectionScore(id);
  g.addScore(1);
  EXPECT_EQ(heard.size(), 1000u);
  EXPECT_EQ(heard.back(), 1000);
  EXPECT_EQ(g.diamont, 10);
  const auto shots = PlayedSounds(scene.world);
  EXPECT_EQ(std::count(shots.begin(), shots.end(), "diamont"), 10);
  EXPECT_EQ(LocalGames(scene.world).UnlockedInOrder(),
            (std::vector<std::string>{GameServiceIds::achievement_coins_100, GameServiceIds::achievement_coins_300,
                                      GameServiceIds::achievement_coins_600, GameServiceIds::achievement_coins_800,
                                      GameServiceIds::achievement_coins_1000}));
}

TEST(RunCounters, TheRunsCountersHoldAtTheThirtyTwoBitLimit) {
  GameScene scene;
  GameManager& g = *scene.game;
  // The first pass takes the counters to the limit and the second would carry them past it, so the
  // sum has to stop at INT32_MAX instead of wrapping.
  for (int i = 0; i < 2; ++i) {
    g.addScore(INT32_MAX);
    g.AddDiamont(INT32_MAX);
    g.AddHammer(INT32_MAX);
    g.AddBook(INT32_MAX);
    g.AddCup(INT32_MAX);
  }
  for (int32_t counter : {g.scores, g.hammer, g.book, g.cup}) EXPECT_EQ(counter, INT32_MAX);
  EXPECT_EQ(g.diamont, INT32_MAX);
  // A negative amount is plainly added: INT32_MAX + INT32_MIN is -1.
  g.addScore(INT32_MIN);
  EXPECT_EQ(g.scores, -1);
}

TEST(RunCounters, TheDistanceLadderAppliesOnlyAtItsExactRows) {
  // addDistance takes the distance reached, not a step: 199 then 200 lands on the 200 row, where a
  // sum would be 399. 250 and 1600 match no row and keep what 200 and 1500 set. From 200 to 900
  // each hundred adds 0.25, so 900 gives 7 + 8 * 0.25 = 9.
  const struct {
    int distance;
    int typePlatform, typeObstacle;
    float speed;
  } rows[] = {{199, 1, 2, 7},      {200, 2, 3, 7.25f},  {250, 2, 3, 7.25f}, {300, 3, 4, 7.5f},
              {400, 4, 5, 7.75f},  {500, 5, 6, 8},      {600, 6, 8, 8.25f}, {700, 6, 10, 8.5f},
              {800, 6, 10, 8.75f}, {900, 6, 10, 9},     {1500, 6, 10, 9.3f}, {1600, 6, 10, 9.3f}};
  GameScene scene;
  GameManager& g = *scene.game;
  std::vector<int32_t> heard;
  const auto id = GameManager::AddCollectionDistance([&](int32_t d) { heard.push_back(d); });
  for (const auto& row : rows) {
    g.addDistance(row.distance);
    EXPECT_EQ(g.typePlatform, row.typePlatform) << row.distance;
    EXPECT_EQ(g.typeObstacle, row.typeObstacle) << row.distance;
    EXPECT_FLOAT_EQ(g.speedCharacter, row.speed) << row.distance;
    EXPECT_FLOAT_EQ(CreatePlatforms::Instance().SpeedTime(), 4.5f / (row.distance < 200 ? 7 : row.speed));
  }
  GameManager::RemoveCollectionDistance(id);
  EXPECT_EQ(heard.size(), std::size(rows));
  EXPECT_FLOAT_EQ(g.currentSpeedCharacter, 7);  // raises leave the boost's base alone
}

TEST(RunCounters, ARowPassedOverDoesNotApplyLater) {
  GameScene scene;
  scene.game->addDistance(199);
  // The distance jumps over 200 itself, so that row's platform type 2 and speed 7.25 are not
  // caught up at 201.
  scene.game->addDistance(201);
  scene.game->addDistance(202);
  EXPECT_EQ(scene.game->typePlatform, 1);
  EXPECT_FLOAT_EQ(scene.game->speedCharacter, 7);
}

TEST(RunCounters, GetObstacleSaysYesOnEveryThirdCall) {
  GameScene scene;
  scene.game->nextObstacle = 0;
  const bool expected[] = {false, false, true, false, false, true};
  for (bool e : expected) EXPECT_EQ(scene.game->GetObstacle(), e);
}

// Gives the interface a speed bar that starts hidden, so that its showing proves a boost turned it
// on. The base is built first, so the world already exists when the bar is made in it.
struct Boost : GameScene {
  engine::GameObject& bar = world.CreateObject("pl_barSpeed");
  Boost() {
    bar.SetActive(false);
    GUIMannager::Instance().pl_barSpeed = bar;
  }
};

TEST(RunCounters, ABoostAddsToTheSpeedBeforeTheRaisesAndASecondHitOnlyProlongsIt) {
  Boost scene;
  GameManager& g = *scene.game;
  g.addDistance(200);
  g.addDistance(300);
  // The raises took speedCharacter to 7.5, but a boost builds on the untouched 7: 7 + 2 is 9, not
  // 9.5.
  g.SetSpeedCharacter(2);
  EXPECT_FLOAT_EQ(g.currentSpeedCharacter, 9);
  EXPECT_TRUE(scene.bar.activeSelf());
  EXPECT_FLOAT_EQ(CreatePlatforms::Instance().SpeedTime(), 4.5f / 9);
  g.SetSpeedCharacter(2);
  EXPECT_FLOAT_EQ(g.currentSpeedCharacter, 9);
  g.DecreaseSpeed();
  EXPECT_FLOAT_EQ(g.currentSpeedCharacter, 7.5f);
  EXPECT_FLOAT_EQ(CreatePlatforms::Instance().SpeedTime(), 4.5f / 9);  // left until the next change
}

TEST(RunCounters, PausingDuringABoostResumesAtTheBaseSpeed) {
  Boost scene;
  GameManager& g = *scene.game;
  g.SetSpeedCharacter(2);
  // IsPauded is a toggle. The pause drops the boost, so the speed goes from 9 to 0 and then to 7.
  g.IsPauded();
  EXPECT_FLOAT_EQ(g.currentSpeedCharacter, 0);
  g.IsPauded();
  EXPECT_FLOAT_EQ(g.currentSpeedCharacter, 7);
  EXPECT_FLOAT_EQ(CreatePlatforms::Instance().SpeedTime(), 4.5f / 7);
}

// The pause is kept as a state of its own: what changes the speed during it moves nothing,
// and the second call of the toggle is always the resume.
TEST(RunCounters, ASpeedChangeDuringAPauseChangesNothingUntilTheResume) {
  struct Case {
    const char* name;
    bool boostBefore;  // a boost is under way when the pause begins
    void (*during)(GameManager&);
    float resumed;     // the speed after the resume
  };
  const Case cases[] = {
      {"a projectile's boost", false, [](GameManager& g) { g.SetSpeedCharacter(2); }, 7},
      {"the end of a boost begun before", true, [](GameManager& g) { g.DecreaseSpeed(); }, 7},
      {"a raise of the base speed", false, [](GameManager& g) { g.AddSpeedCharacter(0.25f); }, 7.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Boost scene;
    GameManager& g = *scene.game;
    g.Stategame(State::playing);
    if (c.boostBefore) g.SetSpeedCharacter(2);
    // Hidden by hand because an earlier boost may have shown it; if it is visible later, a call
    // made during the pause turned it on.
    scene.bar.SetActive(false);
    g.IsPauded();
    EXPECT_TRUE(g.isPaused());
    c.during(g);
    scene.Run(0.5);
    EXPECT_TRUE(g.isPaused());
    EXPECT_FLOAT_EQ(g.currentSpeedCharacter, 0);
    EXPECT_TRUE(std::isinf(CreatePlatforms::Instance().SpeedTime()));
    EXPECT_FALSE(scene.bar.activeSelf());
    g.IsPauded();
    EXPECT_FALSE(g.isPaused());
    EXPECT_FLOAT_EQ(g.currentSpeedCharacter, c.resumed);
    EXPECT_FLOAT_EQ(CreatePlatforms::Instance().SpeedTime(), 4.5f / c.resumed);
  }
}

}  // namespace
