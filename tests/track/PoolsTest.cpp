#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "support/TestWorld.h"
#include "track/ObjectPooler.h"
#include "track/PoolPlatforms.h"

namespace {

struct Pools {
  engine::World world{QuietWorld()};
  const engine::Template& spark = world.templates().Add({"Spark", "ParticleCoin", {}});
  const engine::Template& sparkToo = world.templates().Add({"SparkToo", "ParticleCoin", {}});
  const engine::Template& module = world.templates().Add({"m_1_1", "Untagged", [](engine::GameObject& root) {
                                                             root.world().CreateObject("ExitPoint", &root);
                                                             root.world().CreateObject("Coins", &root);
                                                           }});
  ObjectPooler* effects = nullptr;
  PoolPlatforms* modules = nullptr;

  void Fill(std::vector<ObjectPoolItem> effectItems, std::vector<ObjectPoolPlatform> moduleItems) {
    effects = &world.CreateObject("Effects").AddComponent<ObjectPooler>();
    effects->itemsToPool = std::move(effectItems);
    modules = &world.CreateObject("Modules").AddComponent<PoolPlatforms>();
    modules->itemsToPool = std::move(moduleItems);
    world.Frame(1.0 / 60);
  }
};

TEST(ObjectPools, PrefillMakesInactiveCopiesAndHandsThemOutEarliestFirst) {
  Pools p;
  p.Fill({{2, &p.spark, false}, {1, &p.sparkToo, false}}, {{3, &p.module, false}});
  EXPECT_EQ(ObjectPooler::instance.Get(), p.effects);
  ASSERT_EQ(p.effects->pooledObjects.size(), 3u);
  for (auto* copy : p.effects->pooledObjects) EXPECT_FALSE(copy->activeSelf());
  // a copy handed out and not activated is handed out again
  EXPECT_EQ(p.effects->GetPooledObject("ParticleCoin"), p.effects->pooledObjects[0]);
  EXPECT_EQ(p.effects->GetPooledObject("ParticleCoin"), p.effects->pooledObjects[0]);
  p.effects->pooledObjects[0]->SetActive(true);
  EXPECT_EQ(p.effects->GetPooledObject("ParticleCoin"), p.effects->pooledObjects[1]);
  ASSERT_EQ(p.modules->pooledObjects.size(), 3u);
  EXPECT_EQ(p.modules->GetPooledObject("m_1_1"), p.modules->pooledObjects[0]);
}

TEST(ObjectPools, ExpansionFollowsTheFirstExpandableEntryAndOtherwiseGivesNothing) {
  const struct {
    int amount;
    bool expand;
    size_t requests;    // each one activated before the next
    size_t copiesAfter;
    bool lastGiven;
  } cases[] = {
      {0, true, 1, 1, true},   // the first copy on the first request
      {2, false, 3, 2, false}, // both in use: nothing
      {2, true, 3, 3, true},
  };
  for (const auto& c : cases) {
    Pools p;
    p.Fill({{c.amount, &p.spark, c.expand}}, {{c.amount, &p.module, c.expand}});
    engine::GameObject* effect = nullptr;
    engine::GameObject* module = nullptr;
    for (size_t i = 0; i < c.requests; ++i) {
      effect = p.effects->GetPooledObject("ParticleCoin");
      module = p.modules->GetPooledObject("m_1_1");
      if (effect) effect->SetActive(true);
      if (module) module->SetActive(true);
    }
    EXPECT_EQ(effect != nullptr, c.lastGiven);
    EXPECT_EQ(module != nullptr, c.lastGiven);
    EXPECT_EQ(p.effects->pooledObjects.size(), c.copiesAfter);
    EXPECT_EQ(p.modules->pooledObjects.size(), c.copiesAfter);
  }
}

TEST(ObjectPools, ExpansionPassesOverAnEntryThatMayNotExpand) {
  Pools p;
  p.Fill({{1, &p.spark, false}, {0, &p.sparkToo, true}}, {});
  p.effects->GetPooledObject("ParticleCoin")->SetActive(true);
  engine::GameObject* made = p.effects->GetPooledObject("ParticleCoin");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->name, "SparkToo");
  EXPECT_EQ(p.effects->GetPooledObject("NoSuchKey"), nullptr);
  EXPECT_EQ(p.modules->GetPooledObject("m_9_9"), nullptr);
  EXPECT_EQ(p.effects->pooledObjects.size(), 2u);
}

TEST(ObjectPools, AModuleHandedOutAgainIsLikeAFreshCopy) {
  Pools p;
  p.Fill({}, {{1, &p.module, false}});
  engine::GameObject* module = p.modules->GetPooledObject("m_1_1");
  module->SetActive(true);
  // a run changes it: a piece hidden, a piece moved, the root tilted as it fell
  module->GetChild(1).SetActive(false);
  module->GetChild(0).transform().SetLocalPosition({3, 3, 3});
  module->transform().SetRotation(engine::Euler(30, 0, 10));
  module->SetActive(false);
  engine::GameObject* again = p.modules->GetPooledObject("m_1_1");
  ASSERT_EQ(again, module);
  EXPECT_TRUE(again->GetChild(1).activeSelf());
  EXPECT_EQ(again->GetChild(0).transform().localPosition(), engine::Vec3(0));
  EXPECT_NEAR(glm::distance(again->transform().forward(), engine::kForward), 0, 1e-5);
}

}  // namespace
