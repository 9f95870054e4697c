// What the curve modules and the modules before them may lay: nothing that lands where a runner
// who turns in time is about to run.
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

// Every curve of every type, laid many times over: the traps it lays lie on it, in its outer
// corner, past the half of the curve where a runner turns and slides onto the way out.
TEST(CurveModules, ACurvesTrapsLieInItsOuterCorner) {
  engine::World world(QuietWorld(5));
  content::BuildGameScene(world);
  constexpr float kHalf = content::kModuleLength / 2, kBody = 0.35f;
  for (int type = 1; type <= 5; ++type)
    for (const bool right : {true, false}) {
      const std::string name = "m_" + std::to_string(type) + (right ? "_dir" : "_esq");
      const engine::Template* t = world.templates().Find(name);
      ASSERT_NE(t, nullptr) << name;
      engine::GameObject& curve = world.Instantiate(*t, engine::Vec3{0}, engine::Identity());
      Block* block = curve.GetComponent<Block>();
      ASSERT_NE(block, nullptr) << name;
      ASSERT_FALSE(block->traps.empty()) << name;
      const engine::Aabb floor = curve.FindChild("Marker")->GetComponent<engine::Collider>()->bounds();
      int laid = 0;
      for (int i = 0; i < 90; ++i) {  // every third obstacle turn lays a trap
        curve.SetActive(false);
        curve.SetActive(true);
        engine::GameObject* trap = block->trap.Get();
        if (!trap) continue;
        ++laid;
        std::vector<engine::Collider*> parts;
        trap->GetComponentsInChildren(parts, true);
        for (engine::Collider* part : parts) {
          const engine::Aabb box = part->bounds();
          EXPECT_TRUE(box.min.x >= floor.min.x && box.max.x <= floor.max.x && box.min.z >= floor.min.z &&
                      box.max.z <= floor.max.z)
              << name << ": a trap off the curve";
          // along the way in: a right curve is entered along +Z from z 0, a left one along +X
          const float along = right ? box.min.z : box.min.x;
          EXPECT_GT(along, kHalf + kBody) << name << ": a trap where the runner turns";
        }
      }
      EXPECT_GT(laid, 0) << name;
      world.Destroy(curve);
    }
}

// The swinger's blade at rest lies along the wall and reaches past its module, over the way out
// of a curve laid after it, and so does its sweep: it is solid only while it lies across.
TEST(CurveModules, ASwingersBladeIsSolidOnlyWhileItLiesAcross) {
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
    RunFor(world, 0.1);
    EXPECT_FALSE(blade->registered()) << name << ": a blade on its way out is solid";
    RunFor(world, 0.4);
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
