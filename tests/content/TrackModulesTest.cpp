// The curve and enemy modules as the designer built them, with the real avatars on them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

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


// The enemies the modules carry stand clear of the lanes and see a runner coming in any lane,
// on the track as the generator lays it: between the modules before and after, each with its
// trigger volumes (the module's area, its coins and power-ups).
TEST(TrackEnemies, EachModuleEnemySeesARunnerInEveryLane) {
  for (int type = 1; type <= 5; ++type) {
    for (int variant : {4, 5}) {
      const std::string module = "m_" + std::to_string(type) + "_" + std::to_string(variant);
      for (float lane : {-1.5f, 0.0f, 1.5f}) {
        SCOPED_TRACE(module + " lane " + std::to_string(lane));
        Scene scene;
        const std::string plain = "m_" + std::to_string(type) + "_1";
        engine::GameObject* copy = nullptr;
        for (int i = -2; i <= 1; ++i) {
          const engine::Template* t = scene.world.templates().Find(i == 0 ? module : plain);
          ASSERT_NE(t, nullptr);
          engine::GameObject& laid =
              scene.world.Instantiate(*t, {50, 0, 4.5f * static_cast<float>(i)}, engine::Identity());
          if (i == 0) copy = &laid;
        }
        Enemy* enemy = copy->GetComponentInChildren<Enemy>();
        ASSERT_NE(enemy, nullptr);
        GameManager::Instance().Stategame(State::playing);
        Character& runner = scene.runner();
        // only its body matters here: walking it through obstacles and the traps the modules laid
        // must not end the run, and a runner already down takes no trap death
        runner.SetEnabled(false);
        runner.isAlive = false;
        bool seen = false;
        // walk the runner up the lane towards the enemy
        for (float z = -8; z < 3 && !seen; z += 0.25f) {
          runner.transform().SetPosition(copy->transform().TransformPoint({lane, 0.05f, z}));
          scene.Frames(1);
          seen = enemy->attacking;
        }
        EXPECT_TRUE(seen);
      }
    }
  }
}

// The generator lays one straight per module length run: every straight the scene builds
// must be that long, or the track ahead shrinks or grows as the run goes on.
TEST(TrackModules, EveryStraightIsAsLongAsTheGeneratorPacesIt) {
  Scene scene;
  CreatePlatforms& generator = scene.track();
  generator.SpeedTime(7);
  std::vector<std::string> names = {"ladder_1", "ladder_2"};
  for (int type = 1; type <= 5; ++type)
    for (int variant = 1; variant <= 5; ++variant) names.push_back("m_" + std::to_string(type) + "_" + std::to_string(variant));
  for (const std::string& name : names) {
    const engine::Template* t = scene.world.templates().Find(name);
    ASSERT_NE(t, nullptr) << name;
    engine::GameObject& copy = scene.world.Instantiate(*t, {80, 0, 0}, engine::Identity());
    const float length = glm::length(copy.GetChild(0).transform().position() - copy.transform().position());
    EXPECT_FLOAT_EQ(length, 7 * generator.SpeedTime()) << name;
    scene.world.Destroy(copy);
  }
}

}  // namespace
