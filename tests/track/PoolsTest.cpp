/*
 * Checks two pools that build copies of world templates up front and hand them out by key, effects
 * by the second string of their template and modules by the first. Both follow one cycle: a first
 * frame fills the pool, a request returns an inactive copy, the caller activates it to mark it in
 * use, and deactivating it gives it back. The tests cover the order of handing out, growth when no
 * copy is free, and the reset of a used module. The last one runs the same module pool with and
 * without reserved copies and compares the callbacks and random draws of both runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "support/TestWorld.h"
#include "track/ObjectPooler.h"
#include "track/PoolPlatforms.h"

namespace {

// The world comes first because the template references below are initialised from it, and members
// are built in declaration order.
struct Pools {
  engine::World world{QuietWorld()};
  const engine::Template& spark = world.templates().Add({"Spark", "ParticleCoin", {}});
  const engine::Template& sparkToo = world.templates().Add({"SparkToo", "ParticleCoin", {}});
  // The order of creation fixes the child indices the tests use: ExitPoint is child 0 and Coins is
  // child 1.
  const engine::Template& module = world.templates().Add({"m_1_1", "Untagged", [](engine::GameObject& root) {
                                                             root.world().CreateObject("ExitPoint", &root);
                                                             root.world().CreateObject("Coins", &root);
                                                           }});
  ObjectPooler* effects = nullptr;
  PoolPlatforms* modules = nullptr;

  // The items are set after the components are added but before the first frame, because that
  // frame is what fills the pools from them. The tests can therefore read pooledObjects as soon as
  // this returns.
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
  // Activating the copy is what takes it; the next request then moves on to the second one.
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
    // With two copies and no expansion, requests one and two take the prefilled copies and the
    // third gets null, so the list stays at 2. With expansion the third request makes a copy and
    // the list grows to 3.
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
  // This uses up the only Spark copy. The next request finds nothing free, skips Spark because it
  // may not expand, and makes its copy from SparkToo, which shares the key but started with none.
  p.effects->GetPooledObject("ParticleCoin")->SetActive(true);
  engine::GameObject* made = p.effects->GetPooledObject("ParticleCoin");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->name, "SparkToo");
  EXPECT_EQ(p.effects->GetPooledObject("NoSuchKey"), nullptr);
  EXPECT_EQ(p.modules->GetPooledObject("m_9_9"), nullptr);
  // One prefilled copy and one made on demand; the request for an unknown key added nothing.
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
  // Deactivating returns the module. As the pool holds one copy and may not expand, the next
  // request can only give this same object.
  module->SetActive(false);
  engine::GameObject* again = p.modules->GetPooledObject("m_1_1");
  ASSERT_EQ(again, module);
  EXPECT_TRUE(again->GetChild(1).activeSelf());
  EXPECT_EQ(again->GetChild(0).transform().localPosition(), engine::Vec3(0));
  // The tilt is compared by direction and within a tolerance, as rotation maths leaves small
  // rounding errors.
  EXPECT_NEAR(glm::distance(again->transform().forward(), engine::kForward), 0, 1e-5);
}

// A module piece whose waking draws from the world's random numbers, as the coins and blocks do.
class DrawOnWaking : public engine::Component {
 public:
  // Static because the template's builder creates the components and has no way to pass them a
  // list. It must point at a live vector before any copy is made.
  static inline std::vector<std::string>* heard = nullptr;
  // Each number drawn is written down, so one extra, missing or reordered draw changes the later
  // entries too.
  void Awake() override { heard->push_back("awake " + std::to_string(world().random().NextU32())); }
  void OnEnable() override { heard->push_back("enable " + std::to_string(world().random().NextU32())); }
  void OnDisable() override { heard->push_back("disable"); }
};

TEST(ObjectPools, AReservedModuleWakesWhereANewCopyWouldBeMadeWithTheSameDraws) {
  // the same pool with and without reserved copies: what runs and what is drawn must match
  std::vector<std::string> heard[2];
  std::vector<engine::GameObject*> handed[2];
  for (int reserved = 0; reserved < 2; ++reserved) {
    DrawOnWaking::heard = &heard[reserved];
    engine::World world{QuietWorld()};
    const engine::Template& drawing = world.templates().Add({"m_1_1", "Untagged", [](engine::GameObject& root) {
                                                              root.AddComponent<DrawOnWaking>();
                                                              root.world().CreateObject("Coins", &root).AddComponent<DrawOnWaking>();
                                                            }});
    PoolPlatforms& pool = world.CreateObject("Modules").AddComponent<PoolPlatforms>();
    // The last field is the number of reserved copies, 0 in the first run and 2 in the second; the
    // rest is the same.
    pool.itemsToPool = {{1, &drawing, true, reserved ? 2 : 0}};
    world.Frame(1.0 / 60);
    // This draw shows that preparing the reserve left the random sequence where it would have been
    // without one.
    heard[reserved].push_back("started, next " + std::to_string(world.random().NextU32()));
    const size_t rootsAtStart = world.Roots().size();
    for (int i = 0; i < 4; ++i) {  // one made up front, two reserved, one past the reserve
      engine::GameObject* m = pool.GetPooledObject("m_1_1");
      ASSERT_NE(m, nullptr);
      EXPECT_FALSE(m->activeSelf());
      EXPECT_EQ(m->transform().parent(), nullptr);
      EXPECT_EQ(m->transform().position(), engine::Vec3(0));
      m->SetActive(true);
      // Moves each copy off the origin, so that the zero position checked after its reuse has to
      // come from a reset; copy 1, for one, stands at z = 10.
      m->transform().SetPosition({0, 0, 10.0f * i});
      handed[reserved].push_back(m);
    }
    heard[reserved].push_back("next " + std::to_string(world.random().NextU32()));
    EXPECT_EQ(pool.pooledObjects, handed[reserved]);
    // Of the four copies handed out, one was already a root at the start, so three are new. The
    // same count with a reserve means that its sleeping copies were not among the roots before.
    EXPECT_EQ(world.Roots().size(), rootsAtStart + 3);
    // a used copy comes back as it was woken, not as it stood asleep
    handed[reserved][1]->SetActive(false);
    EXPECT_EQ(pool.GetPooledObject("m_1_1"), handed[reserved][1]);
    EXPECT_EQ(handed[reserved][1]->transform().position(), engine::Vec3(0));
  }
  EXPECT_EQ(heard[0], heard[1]);
  // Guards the comparison above: two logs without a single disable call would also match, yet
  // leave that callback untested.
  EXPECT_NE(std::count(heard[1].begin(), heard[1].end(), "disable"), 0);
}

}  // namespace
