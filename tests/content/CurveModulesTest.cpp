// What the curve modules and the modules before them may lay: nothing that lands where a runner
// who turned well is about to run.
#include <gtest/gtest.h>

#include <string>

#include "content/GameScene.h"
#include "content/TrackParts.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "hosts/headless/HeadlessProcess.h"
#include "support/TestWorld.h"
#include "track/Block.h"

namespace {

// Every curve of every type, laid many times over: no trap comes with it.
TEST(CurveModules, CurvesOfEveryTypeLayNoTrap) {
  engine::World world(QuietWorld(5));
  content::BuildGameScene(world);
  for (int type = 1; type <= 5; ++type)
    for (const char* side : {"_dir", "_esq"}) {
      const std::string name = "m_" + std::to_string(type) + side;
      const engine::Template* t = world.templates().Find(name);
      ASSERT_NE(t, nullptr) << name;
      engine::GameObject& curve = world.Instantiate(*t, engine::Vec3{0}, engine::Identity());
      Block* block = curve.GetComponent<Block>();
      ASSERT_NE(block, nullptr) << name;
      EXPECT_TRUE(block->traps.empty()) << name << " carries trap templates";
      for (int i = 0; i < 60; ++i) {  // every third obstacle turn lays a trap where there are any
        curve.SetActive(false);
        curve.SetActive(true);
        EXPECT_FALSE(block->trap) << name << " laid a trap";
      }
      world.Destroy(curve);
    }
}

// The swinger's blade at rest lies along the wall and reaches past its module, over the way out
// of a curve laid after it: it is solid only while it swings.
TEST(CurveModules, ASwingersBladeIsSolidOnlyWhileItSwings) {
  engine::World world(QuietWorld(5));
  content::BuildGameScene(world);
  for (int type = 1; type <= 5; ++type) {
    const std::string name = "m_" + std::to_string(type) + "_4";
    engine::GameObject& module = world.Instantiate(*world.templates().Find(name), engine::Vec3{0}, engine::Identity());
    engine::Collider* blade = nullptr;
    std::vector<engine::Collider*> colliders;
    module.GetComponentsInChildren(colliders, true);
    for (engine::Collider* c : colliders)
      if (c->gameObject().name == "Blade") blade = c;
    ASSERT_NE(blade, nullptr) << name;
    world.Frame(1.0 / 60);
    EXPECT_FALSE(blade->registered()) << name << ": a blade at rest is solid";
    auto* anim = blade->gameObject().parent()->parent()->GetComponent<engine::Animator>();
    ASSERT_NE(anim, nullptr) << name;
    anim->SetTrigger("attack");
    RunFor(world, 0.5);
    EXPECT_TRUE(blade->registered()) << name << ": a swinging blade passes through the runner";
    RunFor(world, 1.0);
    EXPECT_FALSE(blade->registered()) << name << ": the blade stays solid after its swing";
    world.Destroy(module);
  }
}

// The player's report: on seed 85, after a right turn and a left turn made well, the runner
// died on the trap of the left curve, lying across the lanes of the next straight.
TEST(CurveModules, TheRunnerOfSeed85SurvivesItsTwoTurns) {
  const std::string script =
      "{\"at\":2.0,\"call\":\"GameManager.OnPlayerGame\"}\n"
      "{\"at\":2.2,\"call\":\"GameManager.OnPlayerGame\"}\n"
      "{\"at\":12.31,\"swipe\":\"right\"}\n"
      "{\"at\":17.0,\"call\":\"GameManager.ShildPlayer\",\"args\":[true]}\n"
      "{\"at\":17.21,\"swipe\":\"left\"}\n"
      "{\"at\":18.5,\"dump\":\"after\"}\n";
  const auto snapshots = Snapshots("--seed 85", script);
  ASSERT_FALSE(snapshots.empty());
  EXPECT_EQ(snapshots.front()["label"], "after");
  EXPECT_TRUE(snapshots.front()["runner"]["isAlive"].get<bool>()) << snapshots.front()["runner"].dump();
}

}  // namespace
