// The curve and enemy modules as the designer built them, with the real avatars on them.
#include <gtest/gtest.h>

#include <cmath>

#include "content/GameScene.h"
#include "enemies/Enemy.h"
#include "engine/core/World.h"
#include "game/GameManager.h"
#include "game/State.h"
#include "runner/Character.h"
#include "support/TestWorld.h"
#include "track/CreatePlatforms.h"

namespace {

struct Scene {
  engine::World world{QuietWorld()};
  Scene() {
    content::BuildGameScene(world);
    Frames(80);  // the run is set up a second after start-up: 22 modules on the track
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(1.0 / 60);
  }
  CreatePlatforms& track() { return CreatePlatforms::Instance(); }
  // Takes modules off the front of the track until the one named stands second.
  void MakeSecond(const std::string& name) {
    for (int guard = 0; guard < 30 && track().ListPlatforms().size() > 1 && track().ListPlatforms()[1]->name != name;
         ++guard)
      track().RemovePlatformList(*track().ListPlatforms()[0]);
    ASSERT_EQ(track().ListPlatforms()[1]->name, name);
  }
  Character& runner() {
    GameManager& game = GameManager::Instance();
    return *game.avatar[static_cast<size_t>(game.currentAvatar)]->GetComponent<Character>();
  }
};

bool Along(const engine::Vec3& v, const engine::Vec3& axis) { return glm::length(v - axis) < 1e-3f; }

TEST(TrackCurves, ARunnerRevivedOnACurveFacesTheWayIntoIt) {
  const struct {
    const char* curve;
    engine::Vec3 entry;
  } cases[] = {{"m_1_dir", engine::kForward}, {"m_1_esq", engine::kRight}};
  for (const auto& c : cases) {
    Scene scene;
    scene.MakeSecond(c.curve);
    GameManager::Instance().ContinueGame();
    scene.Frames(1);
    EXPECT_TRUE(Along(scene.runner().transform().forward(), c.entry)) << c.curve;
  }
}

TEST(TrackCurves, ASwipeTurnsTheRunnerFromEveryLaneOfACurve) {
  for (float lane : {-1.5f, 0.0f, 1.5f}) {
    Scene scene;
    engine::GameObject* curve = nullptr;
    for (engine::GameObject* m : scene.track().ListPlatforms())
      if (m->name == "m_1_dir") curve = m;
    ASSERT_NE(curve, nullptr);
    Character& runner = scene.runner();
    GameManager::Instance().Stategame(State::playing);
    // standing in the lane on the curve, heading along the base heading
    runner.transform().SetPosition(curve->transform().TransformPoint({lane, 0.1f, 2.25f}));
    runner.speedMove = 1;
    runner.isAlive = true;
    runner.toRight = true;
    scene.Frames(2);
    EXPECT_TRUE(Along(runner.transform().forward(), engine::kRight)) << "lane " << lane;
  }
}


// The enemies the modules carry stand clear of the lanes and see a runner coming in any lane.
TEST(TrackEnemies, EachModuleEnemySeesARunnerInEveryLane) {
  for (const char* module : {"m_1_4", "m_1_5"}) {
    for (float lane : {-1.5f, 0.0f, 1.5f}) {
      Scene scene;
      const engine::Template* t = scene.world.templates().Find(module);
      ASSERT_NE(t, nullptr) << module;
      engine::GameObject& copy = scene.world.Instantiate(*t, {50, 0, 0}, engine::Identity());
      Enemy* enemy = copy.GetComponentInChildren<Enemy>();
      ASSERT_NE(enemy, nullptr) << module;
      GameManager::Instance().Stategame(State::playing);
      Character& runner = scene.runner();
      runner.SetEnabled(false);  // only its body matters here: walking it through obstacles must not end the run
      bool seen = false;
      // walk the runner up the lane towards the enemy
      for (float z = -8; z < 3 && !seen; z += 0.25f) {
        runner.transform().SetPosition(copy.transform().TransformPoint({lane, 0.05f, z}));
        scene.Frames(1);
        seen = enemy->attacking;
      }
      EXPECT_TRUE(seen) << module << " lane " << lane;
    }
  }
}

}  // namespace
