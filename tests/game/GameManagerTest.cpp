/*
 * Takes the run through its life cycle in the game scene: start-up to the menu, a game over with
 * its totals, best distance, achievements and adverts, then a continue or a restart. The tests set
 * state and counters on the manager, and GameState(State::gameOver) does the end-of-run work.
 * Results are read from the manager, the stored progress and the local advert and game services.
 * Some effects come with a delay, so scene time is run to either side of the moment they are due.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "game/GameScene.h"
#include "runner/Character.h"
#include "support/LocalServices.h"
#include "support/TestWorld.h"

namespace {

// GameScene has already run 1.1 seconds, so the building that waits a second after start-up is
// done when the checks begin.
TEST(GameManagerLifecycle, StartUpGoesToTheMenuAndBuildsTheRunASecondLater) {
  GameScene scene;
  GameManager& g = *scene.game;
  EXPECT_EQ(g.Stategame(), State::menu);
  EXPECT_FLOAT_EQ(g.speedDefault, 7);
  EXPECT_FLOAT_EQ(g.speedCharacter, 7);
  EXPECT_FLOAT_EQ(CreatePlatforms::Instance().SpeedTime(), 4.5f / 7);
  EXPECT_EQ(CreatePlatforms::Instance().ListPlatforms().size(), 22u);
  ASSERT_TRUE(g.dungeon);
  EXPECT_EQ(g.avatar.size(), g.characteres.avatars.size());
  for (size_t i = 0; i < g.avatar.size(); ++i) EXPECT_EQ(g.avatar[i]->activeSelf(), i == 0);
}

// The manager stands alone in the world, so no scene data gives it a speed; one frame lets its
// start-up code turn the 0 into 7, and the current speed follows.
TEST(GameManagerLifecycle, SpeedDefaultLeftAtZeroStandsForSeven) {
  engine::World world(QuietWorld(1));
  auto& g = world.CreateObject("GameManager").AddComponent<GameManager>();
  world.Frame(1.0 / 60);
  EXPECT_FLOAT_EQ(g.speedDefault, 7);
  EXPECT_FLOAT_EQ(g.currentSpeedCharacter, 7);
}

TEST(GameManagerLifecycle, EverySecondGameOverSchedulesAnInterstitialOneSecondLater) {
  GameScene scene;
  engine::LocalAdService& ads = LocalAds(scene.world);
  ads.SetMode(engine::AdQaMode::Ready);  // each interstitial loads again at once
  auto shown = [&] { return ads.Find(AdsManager::videoID)->shows; };
  // The shows counted after each game over: the second, fourth and sixth each add one.
  const int expected[] = {0, 1, 1, 2, 2, 3};
  for (int over = 0; over < 6; ++over) {
    scene.game->GameState(State::gameOver);
    // 0.9 and then 0.2 more seconds straddle the one-second delay: the count must still be the old
    // one at 0.9 and the new one at 1.1.
    scene.Run(0.9);
    EXPECT_EQ(shown(), over == 0 ? 0 : expected[over - 1]) << "before, game over " << over + 1;
    scene.Run(0.2);
    EXPECT_EQ(shown(), expected[over]) << "after, game over " << over + 1;
    // Ends an advert that is showing, so that it does not stand in the way of the next one.
    ads.FinishNow();
  }
}

// A continue or restart pressed within the second after the second game over: the advert
// does not open over the new run, and the next game over brings it on its own.
TEST(GameManagerLifecycle, AContinueOrRestartPutsAPendingInterstitialOffToTheNextGameOver) {
  const struct {
    const char* name;
    void (GameManager::*leave)();
    // Each delay is under a second, so the run is left after the advert was scheduled but before
    // it is due.
    double after;  // seconds after the game over
  } cases[] = {{"a continue at once", &GameManager::ContinueGame, 0.6},
               {"a late continue", &GameManager::ContinueGame, 0.95},
               {"a restart", &GameManager::Restart, 0.8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameScene scene;
    engine::LocalAdService& ads = LocalAds(scene.world);
    ads.SetMode(engine::AdQaMode::Ready);
    auto shown = [&] { return ads.Find(AdsManager::videoID)->shows; };
    scene.game->GameState(State::gameOver);
    scene.Run(0.1);
    (scene.game->*c.leave)();
    scene.Run(1.5);
    scene.game->GameState(State::gameOver);  // the second game over schedules it
    scene.Run(c.after);
    (scene.game->*c.leave)();
    scene.Run(2);
    EXPECT_EQ(shown(), 0);
    // A third game over would show nothing in the plain count of every second one; here it shows
    // the advert that was put off.
    scene.game->GameState(State::gameOver);
    scene.Run(1.1);
    EXPECT_EQ(shown(), 1);
  }
}

TEST(GameManagerLifecycle, AGameOverAddsTheRunToTheTotalsAndOnlyABestDistanceIsPosted) {
  GameScene scene;
  GameManager& g = *scene.game;
  Savadata& save = Savadata::Instance();
  save.SetDistance(150);
  g.scores = 50;
  g.diamont = 2;
  g.hammer = 1;
  g.book = 3;
  g.cup = 4;
  g.distance = 120;
  g.GameState(State::gameOver);
  // A first start holds 50 coins and 20 diamonds, so the totals are 50 + 50 = 100 and 20 + 2 = 22;
  // the other three start from 0.
  EXPECT_EQ(save.GetScore(), 100);
  EXPECT_EQ(save.GetDiamont(), 22);
  EXPECT_EQ(save.GetHammer(), 1);
  EXPECT_EQ(save.GetBook(), 3);
  EXPECT_EQ(save.GetCup(), 4);
  EXPECT_EQ(save.GetDistance(), 150);
  // Time passes before the two empty lists are checked, so that a post or an unlock made with a
  // short delay would be caught too.
  scene.Run(0.5);
  EXPECT_TRUE(LocalGames(scene.world).Scores(GameServiceIds::leaderboard_distance_leaderboard).empty());
  EXPECT_TRUE(LocalGames(scene.world).UnlockedInOrder().empty());
}

TEST(GameManagerLifecycle, ANewBestUnlocksTheAchievementOfItsBand) {
  // Each band includes its lower end: 199 still belongs to 100 m, 200 opens the next band and 999
  // stays with 500 m. At 80 nothing is unlocked, yet the distance is posted as a best.
  const struct {
    int distance;
    const char* id;  // nullptr: none
  } cases[] = {{80, nullptr},
               {100, GameServiceIds::achievement_running_100m},
               {199, GameServiceIds::achievement_running_100m},
               {200, GameServiceIds::achievement_running_200m},
               {999, GameServiceIds::achievement_running_500m},
               {1000, GameServiceIds::achievement_running_1000m},
               {2500, GameServiceIds::achievement_running_2000m},
               {3500, GameServiceIds::achievement_running_3000m}};
  for (const auto& c : cases) {
    GameScene scene;
    scene.game->distance = c.distance;
    scene.game->GameState(State::gameOver);
    EXPECT_EQ(Savadata::Instance().GetDistance(), c.distance);
    const auto& board = LocalGames(scene.world).Scores(GameServiceIds::leaderboard_distance_leaderboard);
    ASSERT_EQ(board.size(), 1u) << c.distance;
    EXPECT_EQ(board[0].score, c.distance);
    const auto asked = LocalGames(scene.world).UnlockedInOrder();
    if (c.id) {
      // The list must hold this one id alone: a run of 1000 does not also unlock the lower bands
      // it passed.
      EXPECT_EQ(asked, std::vector<std::string>{c.id}) << c.distance;
    } else {
      EXPECT_TRUE(asked.empty()) << c.distance;
    }
  }
}

// Each game over adds to the stored totals what the run gathered since the last one: a
// continued run keeps its counters, and a continue never pays for itself.
TEST(GameManagerLifecycle, AContinuedRunKeepsItsCountersAndEachGameOverAddsOnlyWhatIsNew) {
  struct Case {
    const char* name;
    void (*add)(GameManager&, int);
    int (*stored)();
  };
  const Case cases[] = {
      {"coins", [](GameManager& g, int n) { for (int i = 0; i < n; ++i) g.addScore(1); },
       [] { return Savadata::Instance().GetScore(); }},
      {"diamonds", [](GameManager& g, int n) { g.AddDiamont(n); }, [] { return Savadata::Instance().GetDiamont(); }},
      {"hammers", [](GameManager& g, int n) { g.AddHammer(n); }, [] { return Savadata::Instance().GetHammer(); }},
      {"books", [](GameManager& g, int n) { g.AddBook(n); }, [] { return Savadata::Instance().GetBook(); }},
      {"cups", [](GameManager& g, int n) { g.AddCup(n); }, [] { return Savadata::Instance().GetCup(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameScene scene;
    GameManager& g = *scene.game;
    // Not every total starts from zero, coins for one, so the checks count from what was stored
    // before.
    const int start = c.stored();
    g.Stategame(State::playing);
    c.add(g, 50);
    g.GameState(State::gameOver);
    EXPECT_EQ(c.stored(), start + 50);
    g.ContinueGame();
    EXPECT_EQ(g.Stategame(), State::playing);
    c.add(g, 10);
    g.GameState(State::gameOver);
    // The run's counter now stands at 60, but 50 of it was credited at the first game over. Adding
    // the whole counter again would give start + 110.
    EXPECT_EQ(c.stored(), start + 60);
    g.ContinueGame();
    g.GameState(State::gameOver);  // nothing new
    EXPECT_EQ(c.stored(), start + 60);
    // a new run after a restart is credited whole
    g.Restart();
    g.Stategame(State::playing);
    c.add(g, 5);
    g.GameState(State::gameOver);
    // Restart sets the counters back to 0, so the record of what was already credited must go back
    // too. Were it still 60, the new run's 5 would not count as anything new.
    EXPECT_EQ(c.stored(), start + 65);
  }
}

// The best distance is stored when a game over beats it, continues or not.
TEST(GameManagerLifecycle, AContinuedRunStoresItsBestDistanceWhenItBeatsTheStoredOne) {
  GameScene scene;
  GameManager& g = *scene.game;
  g.Stategame(State::playing);
  g.distance = 120;
  g.GameState(State::gameOver);
  EXPECT_EQ(Savadata::Instance().GetDistance(), 120);
  g.ContinueGame();
  g.distance = 150;
  g.GameState(State::gameOver);
  EXPECT_EQ(Savadata::Instance().GetDistance(), 150);
}

TEST(GameManagerLifecycle, ContinuePlacesAFreshAvatarAtTheSecondModulesRevivalPoint) {
  GameScene scene;
  GameManager& g = *scene.game;
  // A Ref turns false once its object is destroyed, which a raw pointer could not show; the check
  // after the continue relies on it.
  engine::Ref<engine::GameObject> dead = g.avatar[0];
  // Taken before the continue, because the first module then leaves the list and index 1 would
  // name a different module.
  const engine::GameObject* second = CreatePlatforms::Instance().ListPlatforms()[1];
  g.GameState(State::gameOver);
  g.ContinueGame();
  EXPECT_FALSE(dead);
  ASSERT_TRUE(g.avatar[0]);
  EXPECT_EQ(g.avatar[0]->transform().position(), second->GetChild(1).transform().position());
  // the first module, behind the revived runner, has left; the new chain has laid its curve
  EXPECT_EQ(CreatePlatforms::Instance().ListPlatforms().front(), second);
  EXPECT_EQ(CreatePlatforms::Instance().ListPlatforms().size(), 22u);
  EXPECT_TRUE(AudioManager::main->currentTrack.starts_with("playing_"));

  // the fresh copy is the real avatar: it stands up, waits two seconds and runs on
  Character* runner = g.avatar[0]->GetComponent<Character>();
  ASSERT_NE(runner, nullptr);
  auto* anim = g.avatar[0]->GetComponentInChildren<engine::Animator>();
  ASSERT_NE(anim, nullptr);
  EXPECT_FALSE(anim->GetBool("run"));
  // 1.9 and then 2.1 seconds straddle the two-second wait before the run begins.
  scene.Run(1.9);
  EXPECT_FALSE(anim->GetBool("run"));
  scene.Run(0.2);
  EXPECT_TRUE(anim->GetBool("run"));
  EXPECT_TRUE(runner->IsAlive());
}

TEST(GameManagerLifecycle, RestartRebuildsTheMenuAndTheStateStaysGameOver) {
  GameScene scene;
  GameManager& g = *scene.game;
  engine::Ref<engine::GameObject> oldDungeon = g.dungeon;
  engine::Ref<engine::GameObject> oldAvatar = g.avatar[0];
  // Coins are gathered first, so that the zero score below proves a reset and not a value never
  // touched.
  for (int i = 0; i < 30; ++i) g.addScore(1);
  g.addDistance(200);
  g.GameState(State::gameOver);
  g.Restart();
  // Restart only rebuilds the scene for the menu; it does not set a new state, so code that reads
  // the state here still sees the ended run.
  EXPECT_EQ(g.Stategame(), State::gameOver);
  EXPECT_FALSE(oldDungeon);
  EXPECT_FALSE(oldAvatar);
  EXPECT_TRUE(g.dungeon);
  EXPECT_EQ(g.avatar.size(), g.characteres.avatars.size());
  EXPECT_EQ(g.scores, 0);
  EXPECT_EQ(g.typePlatform, 1);
  EXPECT_FLOAT_EQ(g.speedCharacter, 7);
  EXPECT_EQ(CreatePlatforms::Instance().ListPlatforms().size(), 22u);
  EXPECT_EQ(CreatePlatforms::Instance().ListPlatforms().front()->transform().position(), engine::Vec3(0));
}

TEST(GameManagerLifecycle, TheDungeonCollapsesOnOut) {
  GameScene scene;
  // The dungeon object outlives this call: a tenth of a second later it can still be reached, with
  // its animator in the collapsed state.
  scene.game->DungeonDestroy();
  scene.Run(0.1);
  auto* anim = scene.game->dungeon->GetComponent<engine::Animator>();
  ASSERT_NE(anim, nullptr);
  EXPECT_EQ(anim->currentState(), "collapsed");
}

}  // namespace
