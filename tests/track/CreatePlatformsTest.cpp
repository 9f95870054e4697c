#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "support/TrackShape.h"
#include "track/TrackScene.h"

namespace {

using track_shape::IsCurve;

std::vector<std::string> Names(const CreatePlatforms& generator) {
  std::vector<std::string> names;
  for (const engine::GameObject* m : generator.ListPlatforms()) names.push_back(m->name);
  return names;
}

TEST(CreatePlatforms, TheOpeningStretchIsEightStraightsARightCurveSevenALeftCurveAndFive) {
  for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
    TrackScene scene(seed);
    scene.generator->CurrentPlatforms();
    EXPECT_TRUE(track_shape::IsOpeningStretch(Names(*scene.generator))) << "seed " << seed;
    EXPECT_FALSE(scene.generator->girar);
  }
}

// The scene asks for plain first straights on the opening; left at 0, they are drawn like any.
TEST(CreatePlatforms, TheOpeningsFirstStraightsArePlainAsTheSceneAsks) {
  bool drawnOther = false;
  for (uint64_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    TrackScene asked(seed);
    const int plain = asked.generator->openingPlainStraights;
    ASSERT_GT(plain, 0);  // the scene's value
    asked.generator->CurrentPlatforms();
    const auto names = Names(*asked.generator);
    for (int i = 0; i < plain; ++i) EXPECT_EQ(names[static_cast<size_t>(i)], "m_1_1");
    TrackScene drawn(seed);
    drawn.generator->openingPlainStraights = 0;
    drawn.generator->CurrentPlatforms();
    const auto free = Names(*drawn.generator);
    for (int i = 0; i < plain; ++i) drawnOther = drawnOther || free[static_cast<size_t>(i)] != "m_1_1";
  }
  EXPECT_TRUE(drawnOther);
}

TEST(CreatePlatforms, ModulesJoinAtExitPointsAndStraightsTakeTheHeadingsRotation) {
  TrackScene scene;
  scene.generator->CurrentPlatforms();
  const auto& list = scene.generator->ListPlatforms();
  engine::Vec3 expected{0};
  for (size_t i = 0; i < list.size(); ++i) {
    const engine::Vec3 at = list[i]->transform().position();
    EXPECT_NEAR(glm::distance(at, expected), 0, 1e-4) << i;
    if (!IsCurve(list[i]->name)) {
      const bool turned = i > 8 && i < 16;
      const engine::Vec3 fwd = list[i]->transform().forward();
      EXPECT_NEAR(glm::distance(fwd, turned ? engine::kRight : engine::kForward), 0, 1e-4) << i;
      // one straight is 4.5 units along its heading
      EXPECT_NEAR(glm::distance(list[i]->GetChild(0).transform().position(), at), 4.5f, 1e-4) << i;
    }
    EXPECT_TRUE(list[i]->activeSelf());
    expected = list[i]->GetChild(0).transform().position();
  }
}

TEST(CreatePlatforms, SpeedTimeIsTheTimeForOneModuleAtTheSpeed) {
  TrackScene scene;
  scene.generator->SpeedTime(7);
  EXPECT_FLOAT_EQ(scene.generator->SpeedTime(), 4.5f / 7);
  scene.generator->SpeedTime(0);
  EXPECT_TRUE(std::isinf(scene.generator->SpeedTime()));
}

// Runs generation for a while and returns the names laid after the opening.
std::vector<std::string> Generated(TrackScene& scene, double seconds) {
  scene.generator->CurrentPlatforms();
  scene.game->Stategame(State::playing);
  scene.generator->StarPlatforms();
  scene.Run(seconds);
  auto names = Names(*scene.generator);
  names.erase(names.begin(), names.begin() + 22);
  return names;
}

TEST(CreatePlatforms, GenerationLaysRunsOfFiveToNineBetweenAlternatingCurvesFirstRight) {
  for (uint64_t seed : {1u, 7u, 11u}) {
    TrackScene scene(seed);
    const auto names = Generated(scene, 60);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "m_1_dir");
    size_t curves = 0;
    EXPECT_TRUE(track_shape::CurvesAlternateWithRunsOfFiveToNine(names, 0, &curves)) << "seed " << seed;
    EXPECT_GE(curves, 5u) << "seed " << seed;
  }
}

TEST(CreatePlatforms, OneStraightIsLaidPerIntervalAndTheCurveAtOnce) {
  TrackScene scene;
  scene.generator->CurrentPlatforms();
  scene.game->Stategame(State::playing);
  scene.generator->StarPlatforms();
  EXPECT_EQ(scene.generator->ListPlatforms().size(), 23u);  // the curve, without a wait
  scene.Run(4.5 / 7 * 3 + 0.05);
  EXPECT_EQ(scene.generator->ListPlatforms().size(), 26u);
}

TEST(CreatePlatforms, TypesAreDrawnBelowTypePlatform) {
  const struct {
    int typePlatform;
    int highest;
  } cases[] = {{1, 1}, {2, 1}, {3, 2}, {6, 5}};
  for (const auto& c : cases) {
    TrackScene scene(3);
    scene.game->TypePlatform(c.typePlatform);
    int highest = 0;
    for (const auto& name : Generated(scene, 120)) {
      if (!name.starts_with("m_")) continue;
      const int type = name[2] - '0';
      EXPECT_GE(type, 1);
      EXPECT_LE(type, c.highest) << name;
      highest = std::max(highest, type);
    }
    EXPECT_EQ(highest, c.highest) << "TypePlatform " << c.typePlatform;
  }
}

TEST(CreatePlatforms, AGameOverDuringAWaitLaysExactlyOneMoreModule) {
  TrackScene scene;
  scene.generator->CurrentPlatforms();
  scene.game->Stategame(State::playing);
  scene.generator->StarPlatforms();
  scene.Run(0.3);  // inside the first wait
  const size_t before = scene.generator->ListPlatforms().size();
  scene.game->Stategame(State::gameOver);
  scene.Run(20);
  EXPECT_EQ(scene.generator->ListPlatforms().size(), before + 1);
}

TEST(CreatePlatforms, APauseLaysNothingAndTheResumeStartsOneNewChain) {
  TrackScene scene;
  scene.generator->CurrentPlatforms();
  scene.game->Stategame(State::playing);
  scene.game->speedCharacter = scene.game->currentSpeedCharacter = 7;
  scene.generator->StarPlatforms();
  scene.game->IsPauded();
  scene.Run(1.0);  // the wait that began before the pause still ends once
  const size_t paused = scene.generator->ListPlatforms().size();
  scene.Run(10);
  EXPECT_EQ(scene.generator->ListPlatforms().size(), paused);
  EXPECT_TRUE(std::isinf(scene.generator->SpeedTime()));
  scene.game->IsPauded();
  EXPECT_FLOAT_EQ(scene.generator->SpeedTime(), 4.5f / 7);
  EXPECT_EQ(scene.generator->ListPlatforms().size(), paused + 1);  // the new chain's curve
  scene.Run(4.5 / 7 + 0.05);
  EXPECT_EQ(scene.generator->ListPlatforms().size(), paused + 2);  // one chain, one straight
}

// However the chain is restarted while a routine of it is still waiting, the track goes on
// being laid by one chain: one straight per interval, and a curve at each run's start.
TEST(CreatePlatforms, AResumeOrAContinueLeavesOneChainLaying) {
  struct Case {
    const char* name;
    void (*interrupt)(TrackScene&);
  };
  const Case cases[] = {
      {"a pause shorter than an interval",
       [](TrackScene& s) {
         s.game->IsPauded();
         s.Run(0.2);
         s.game->IsPauded();
       }},
      {"a continue while the game over's last wait is under way",
       [](TrackScene& s) {
         s.game->GameState(State::gameOver);
         s.Run(0.2);
         s.game->ContinueGame();
       }},
      {"a pause as long as a whole run",
       [](TrackScene& s) {
         s.game->IsPauded();
         s.Run(10);
         s.game->IsPauded();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TrackScene scene;
    scene.generator->CurrentPlatforms();
    scene.game->Stategame(State::playing);
    scene.game->speedCharacter = scene.game->currentSpeedCharacter = 7;
    scene.generator->StarPlatforms();
    scene.Run(0.3);  // the first wait is under way
    c.interrupt(scene);
    const size_t from = scene.generator->ListPlatforms().size();
    scene.Run(20 * 4.5 / 7 + 0.01);
    // some 20 straights and the curves of at most four runs of 5 to 9; two chains lay twice that
    const size_t laid = scene.generator->ListPlatforms().size() - from;
    EXPECT_GE(laid, 20u);
    EXPECT_LE(laid, 20u + 4);
  }
}

// A long life would lay more and more track ahead (a curve at once at each run's start, on
// top of a straight per module run): the track holds at its most, and what the runner leaves
// is laid again one interval later, curves too.
TEST(CreatePlatforms, AFullTrackHoldsItsNextModuleUntilTheRunnerLeavesOne) {
  const double interval = 4.5 / 7;
  for (int most : {23, 26, 30}) {
    SCOPED_TRACE(most);
    TrackScene scene;
    scene.generator->maxModulesAhead = most;
    const auto names = Generated(scene, 30);
    const auto& list = scene.generator->ListPlatforms();
    EXPECT_EQ(list.size(), static_cast<size_t>(most));
    size_t curves = 0;
    EXPECT_TRUE(track_shape::CurvesAlternateWithRunsOfFiveToNine(Names(*scene.generator), 22, &curves));
    // the runner leaves the oldest module: the next one follows after an interval, not before
    std::vector<std::string> laid;
    for (int left = 0; left < 12; ++left) {
      scene.generator->RemovePlatformList(*list.front());
      EXPECT_EQ(list.size(), static_cast<size_t>(most - 1));
      scene.Run(interval + 0.02);
      ASSERT_EQ(list.size(), static_cast<size_t>(most));
      laid.push_back(list.back()->name);
    }
    // the held modules are the same staircase: straight runs of 5 to 9 between alternate curves
    auto all = Names(*scene.generator);
    EXPECT_TRUE(track_shape::CurvesAlternateWithRunsOfFiveToNine(all, 22 - 12, nullptr));
    EXPECT_TRUE(std::any_of(laid.begin(), laid.end(), [](const std::string& n) { return IsCurve(n); }));
    // a game over on a full track lays nothing more, even once room is made
    scene.game->Stategame(State::gameOver);
    scene.Run(2 * interval);
    EXPECT_EQ(list.size(), static_cast<size_t>(most));
    scene.generator->RemovePlatformList(*list.front());
    scene.Run(20);
    EXPECT_EQ(list.size(), static_cast<size_t>(most - 1));
  }
}

TEST(CreatePlatforms, APauseOutsideARunLaysNothingOnTheResume) {
  for (State state : {State::menu, State::gameOver}) {
    TrackScene scene;
    scene.generator->CurrentPlatforms();
    scene.game->Stategame(state);
    scene.game->IsPauded();
    scene.game->IsPauded();
    scene.Run(2);
    EXPECT_EQ(scene.generator->ListPlatforms().size(), 22u) << StateName(state);
  }
}

TEST(CreatePlatforms, RemoveAllPlatformsEmptiesTheTrackAndStopsEveryChain) {
  TrackScene scene;
  scene.generator->CurrentPlatforms();
  scene.game->Stategame(State::playing);
  scene.generator->StarPlatforms();
  scene.game->StartRoutine(scene.generator->Generate());  // one run by another component
  scene.Run(1);
  const auto laid = scene.generator->ListPlatforms();
  scene.generator->RemoveAllPlatforms();
  EXPECT_TRUE(scene.generator->ListPlatforms().empty());
  EXPECT_FALSE(scene.generator->girar);
  for (const engine::GameObject* m : laid) EXPECT_FALSE(m->activeSelf());
  scene.Run(10);
  EXPECT_TRUE(scene.generator->ListPlatforms().empty());
}

TEST(CreatePlatforms, RestartPlataformWithOneModuleStillGenerates) {
  TrackScene scene;
  scene.game->Stategame(State::playing);
  engine::GameObject* single = scene.pool->GetPooledObject("m_1_1");
  single->SetActive(true);
  scene.generator->listPlatforms.push_back(single);
  scene.generator->RestartPlataform();
  EXPECT_EQ(scene.generator->ListPlatforms().size(), 2u);  // its curve
}

TEST(CreatePlatforms, RemovePlatformListTakesOnlyAModuleInTheList) {
  TrackScene scene;
  scene.generator->CurrentPlatforms();
  engine::GameObject& stranger = scene.world.CreateObject("stranger");
  scene.generator->RemovePlatformList(stranger);
  EXPECT_EQ(scene.generator->ListPlatforms().size(), 22u);
  engine::GameObject* first = scene.generator->ListPlatforms().front();
  scene.generator->RemovePlatformList(*first);
  scene.generator->RemovePlatformList(*first);
  EXPECT_EQ(scene.generator->ListPlatforms().size(), 21u);
}

TEST(CreatePlatforms, AMissingStraightIsLoggedAndSkipped) {
  TrackScene scene;
  scene.generator->platform.front()->itemsToPool.clear();
  scene.generator->platform.front()->pooledObjects.clear();
  scene.generator->CurrentPlatforms();
  EXPECT_TRUE(scene.generator->ListPlatforms().empty());
  EXPECT_TRUE(scene.world.log().Contains("Não existe = m_1_1") || scene.world.log().Contains("Não existe = ladder_"));
}

}  // namespace
