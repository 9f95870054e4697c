/*
 * Checks how a Singleton manager is registered, found and replaced, with two small managers made
 * for the purpose. The base Awake records the first copy and destroys the object of a later one;
 * Instance returns the recorded copy, else searches the scene, and makes an object if the search
 * finds none. The record belongs to a world, so a test creates its World before the first lookup.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/Singleton.h"
#include "support/TestWorld.h"

namespace {

class TestManager : public Singleton<TestManager> {
 public:
  // Tells copies apart: 0 means a newly made manager, another value the one a test wrote to.
  int designerValue = 0;
};

class SeedingManager : public Singleton<SeedingManager> {
 public:
  // replaces the base creation step: never registers itself
  void Awake() override { ++seeded; }
  int seeded = 0;
};

TEST(Singleton, LookupWithNoneInTheSceneMakesABareObjectNamedAfterTheClass) {
  engine::World world(QuietWorld());
  TestManager& made = TestManager::Instance();
  EXPECT_EQ(made.gameObject().name, "TestManager");
  EXPECT_EQ(made.designerValue, 0);
  EXPECT_EQ(&TestManager::Instance(), &made);
  // One root after two lookups: the second reused what the first made.
  EXPECT_EQ(world.Roots().size(), 1u);
  EXPECT_TRUE(made.gameObject().survivesSceneLoad());
}

TEST(Singleton, ASecondCopyDestroysItsOwnObjectAndTheFirstStays) {
  engine::World world(QuietWorld());
  auto& first = world.CreateObject("Managers").AddComponent<TestManager>();
  engine::GameObject& dupObject = world.CreateObject("Another");
  engine::Ref<engine::GameObject> dup(dupObject);
  // The duplicate is already destroyed when this call returns, so the reference it returns must
  // not be used; the Ref above can still be asked.
  dupObject.AddComponent<TestManager>();
  EXPECT_FALSE(dup) << "the duplicate's whole object goes";
  EXPECT_EQ(&TestManager::Instance(), &first);
}

TEST(Singleton, LookupBeforeTheComponentsOwnCreationStepKeepsIt) {
  engine::World world(QuietWorld());
  engine::GameObject* holder = nullptr;
  const auto& t = world.templates().Add({"Holder", "Untagged", [&](engine::GameObject& root) {
    root.AddComponent<TestManager>().designerValue = 7;
    holder = &root;
  }});
  // the copy is inactive, so its creation step waits for the first activation
  engine::GameObject& copy = world.Instantiate(t);
  copy.SetActive(false);
  copy.SetActive(true);
  ASSERT_EQ(holder, &copy);
  // A 7 shows that the lookup returned the copy built from the template; a bare manager made by
  // the lookup would hold 0.
  EXPECT_EQ(TestManager::Instance().designerValue, 7);
  world.CreateObject("late").AddComponent<TestManager>();  // a later copy removes itself
  EXPECT_EQ(TestManager::Instance().designerValue, 7);
  EXPECT_EQ(world.Find("late"), nullptr);
}

TEST(Singleton, AfterTheRecordedObjectIsDestroyedTheNextLookupSearchesAgain) {
  engine::World world(QuietWorld());
  TestManager& first = TestManager::Instance();
  world.Destroy(first.gameObject());
  // Carries out the pending destruction, so that no recorded manager is left when the next is
  // added; otherwise the new one could be taken for a duplicate.
  world.FlushDestroyed();
  auto& second = world.CreateObject("Scene").AddComponent<TestManager>();
  EXPECT_EQ(&TestManager::Instance(), &second);
}

TEST(Singleton, EachTestWorldStartsEmpty) {
  {
    engine::World world(QuietWorld());
    TestManager::Instance().designerValue = 3;
  }
  engine::World fresh(QuietWorld());
  EXPECT_EQ(TestManager::Instance().designerValue, 0);
}

TEST(Singleton, ReplacedCreationStepNeverRegistersAndLookupRecordsIt) {
  engine::World world(QuietWorld());
  auto& scene = world.CreateObject("Scene").AddComponent<SeedingManager>();
  auto& other = world.CreateObject("Other").AddComponent<SeedingManager>();
  EXPECT_EQ(scene.seeded, 1);
  EXPECT_EQ(other.seeded, 1);
  // Surviving a scene load comes from the base step too, which this class does not run.
  EXPECT_FALSE(scene.gameObject().survivesSceneLoad());
  EXPECT_NE(world.Find("Other"), nullptr) << "no duplicate removal without the base step";
  EXPECT_EQ(&SeedingManager::Instance(), &scene) << "the lookup finds the first in the scene";
}

}  // namespace

namespace {

TEST(Singleton, AGameInASecondWorldHasItsOwnManagers) {
  engine::World first(QuietWorld());
  TestManager& a = first.CreateObject("A").AddComponent<TestManager>();
  {
    engine::World second(QuietWorld());
    // The newer world is the current one until its scope closes, so b is recorded there while a
    // stays recorded in the first.
    auto& b = second.CreateObject("B").AddComponent<TestManager>();
    EXPECT_NE(second.Find("B"), nullptr) << "not a duplicate of the other world's manager";
    EXPECT_EQ(&TestManager::Instance(), &b);
  }
  EXPECT_EQ(&TestManager::Instance(), &a) << "the first world's lookup finds its own again";
}

}  // namespace
