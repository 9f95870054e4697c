#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "camera/ModuleMood.h"
#include "camera/SceneMood.h"
#include "content/GameScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "game/GameManager.h"
#include "game/State.h"
#include "support/TestWorld.h"

namespace {

struct MoodScene {
  engine::World world{QuietWorld()};
  SceneMood* mood = nullptr;
  MoodScene() {
    content::BuildGameScene(world);
    world.Frame(1.0 / 60);
    mood = &SceneMood::Instance();
    // a change every second, none laid early
    mood->period = 1;
    mood->lead = 0;
  }
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) world.Frame(1.0 / 60);
  }
  engine::GameObject& Lay(const char* module) {
    return world.Instantiate(*world.templates().Find(module), {0, -50, 0}, engine::Identity());
  }
};

const engine::Material& FirstPieceNamed(const engine::GameObject& module, const char* name) {
  for (size_t i = 0; i < module.childCount(); ++i)
    if (module.GetChild(i).name == name) return module.GetChild(i).GetComponent<engine::MeshRenderer>()->material();
  throw std::runtime_error(name);
}

}  // namespace

TEST(SceneMood, TheLooksMoveOnOnlyWhileARunPlaysAndStartAgainWithTheNextRun) {
  MoodScene s;
  s.Seconds(2.5);
  EXPECT_EQ(s.mood->Shift(), 0);  // the menu: the dungeon's own looks
  GameManager::Instance().Stategame(State::playing);
  s.Seconds(2.5);
  EXPECT_EQ(s.mood->Shift(), 2);
  GameManager::Instance().Stategame(State::gameOver);
  EXPECT_EQ(s.mood->Shift(), 0);  // nothing is laid outside a run but a new run's opening
  GameManager::Instance().distance = 40;  // a continue picks the run up where it was
  s.Seconds(1);
  GameManager::Instance().Stategame(State::playing);
  EXPECT_EQ(s.mood->Shift(), 2);
  GameManager::Instance().Stategame(State::gameOver);
  GameManager::Instance().distance = 0;  // a restart
  s.Seconds(0.1);
  GameManager::Instance().Stategame(State::playing);
  EXPECT_EQ(s.mood->Shift(), 0);
}

// A module is dressed in the look of the moment when it is laid: the stone straight as timber
// one change on, the forge as stone once the list has come round, with no glow left on its walls.
TEST(SceneMood, AModuleIsLaidInTheLookOfTheMoment) {
  struct Case {
    const char* module;
    double played;
    engine::Surface floor;
    bool glowingWalls;
  };
  const Case cases[] = {
      {"m_1_1", 0.5, engine::Surface::Stone, false},
      {"m_1_1", 1.5, engine::Surface::Timber, false},
      {"m_1_dir", 4.5, engine::Surface::Ember, true},
      {"m_5_1", 0.5, engine::Surface::Ember, true},
      {"m_5_3", 1.5, engine::Surface::Stone, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.module);
    MoodScene s;
    engine::GameObject& module = s.Lay(c.module);
    module.SetActive(false);
    GameManager::Instance().Stategame(State::playing);
    s.Seconds(c.played);
    module.SetActive(true);  // laid again, as the pool hands it out
    const auto* mood = module.GetComponent<ModuleMood>();
    ASSERT_NE(mood, nullptr);
    const SceneMood::Look* look = s.mood->LookFor(mood->type);
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(FirstPieceNamed(module, "Floor").surface, c.floor);
    EXPECT_EQ(FirstPieceNamed(module, "Floor").color, look->floor);
    const engine::Material& wall = FirstPieceNamed(module, "Wall");
    EXPECT_EQ(wall.surface, c.floor);
    EXPECT_EQ(wall.IsKeywordEnabled("_EMISSION"), c.glowingWalls);
    std::vector<engine::Light*> lights;
    module.GetComponentsInChildren(lights, true);
    EXPECT_EQ(lights.empty(), std::string(c.module) == "m_1_dir");  // a torch on every straight
    for (const engine::Light* light : lights) EXPECT_EQ(light->color, look->light);
  }
}
