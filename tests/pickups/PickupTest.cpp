#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "content/SceneParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "game/GameManager.h"
#include "pickups/PickupLedger.h"
#include "services/Achievements.h"
#include "track/ObjectPooler.h"

using engine::GameObject;
using engine::World;

namespace {

engine::WorldConfig Quiet() {
  engine::WorldConfig c;
  c.logToStderr = false;
  return c;
}

// The pickup templates of the game with the managers they call, the effect pool filled with
// the game's effects, and a runner to touch them with.
struct Track {
  World world{Quiet()};
  AudioManager* audio = nullptr;
  GameManager* game = nullptr;
  GameObject* runner = nullptr;
  engine::BoxCollider* runnerBody = nullptr;

  Track() {
    content::AddPickupContent(world);
    audio = &world.CreateObject("Audio").AddComponent<AudioManager>();
    GameObject& pool = world.CreateObject("ObjectPooler");
    pool.SetActive(false);
    auto& pooler = pool.AddComponent<ObjectPooler>();
    for (const char* key : {"ParticleCoin", "PartivleDiamont", "PowerUps"})
      pooler.itemsToPool.push_back({2, world.templates().Find(key), false});
    pool.SetActive(true);
    game = &world.CreateObject("GameManager").AddComponent<GameManager>();
    runner = &world.CreateObject("Runner");
    runner->tag = "Player";
    runnerBody = &runner->AddComponent<engine::BoxCollider>();
    world.Frame(0);  // starts: the pool fills, the manager's run state is set
  }
  GameObject& Copy(const char* name, engine::Vec3 at = {0, 0, 5}) {
    return world.Instantiate(*world.templates().Find(name), at, engine::Identity());
  }
  GameObject* ActiveEffect(const char* tag) const {
    for (GameObject* e : ObjectPooler::instance->pooledObjects)
      if (e->CompareTag(tag) && e->activeSelf()) return e;
    return nullptr;
  }
  void Touch(GameObject& pickup, engine::Collider& by) {
    for (const auto& c : pickup.Components()) c->OnTriggerEnter(by);
  }
};

}  // namespace

TEST(Pickup, ACoinPlaysCreditsShowsItsEffectAndGoes) {
  Track t;
  GameObject& coin = t.Copy("Coin");
  t.Touch(coin, *t.runnerBody);
  EXPECT_EQ(t.audio->shots().back(), "coin");
  EXPECT_EQ(t.game->scores, 1);
  GameObject* effect = t.ActiveEffect("ParticleCoin");
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->transform().position(), coin.GetChild(0).transform().position());
  EXPECT_TRUE(Achievements::Instance().unlockRequests.empty());
  EXPECT_FALSE(coin.activeSelf());
  EXPECT_EQ(t.world.Get<PickupLedger>().total(), 1u);

  // taken, it cannot be taken again until its module shows it
  t.Touch(coin, *t.runnerBody);
  EXPECT_EQ(t.game->scores, 1);
}

TEST(Pickup, EveryEffectSwitchesItselfOffWhenItHasPlayed) {
  Track t;
  for (const char* key : {"ParticleCoin", "PartivleDiamont", "PowerUps"}) {
    GameObject* effect = ObjectPooler::instance->GetPooledObject(key);
    ASSERT_NE(effect, nullptr) << key;
    effect->SetActive(true);
  }
  for (int i = 0; i < 60; ++i) t.world.Frame(1.0 / 60);
  for (GameObject* e : ObjectPooler::instance->pooledObjects) EXPECT_FALSE(e->activeSelf()) << e->name;
}

TEST(Pickup, AColliderThatIsNotTheRunnerPassesThrough) {
  Track t;
  GameObject& stone = t.world.CreateObject("Stone");
  auto& body = stone.AddComponent<engine::BoxCollider>();
  GameObject& coin = t.Copy("Coin");
  t.Touch(coin, body);
  EXPECT_TRUE(coin.activeSelf());
  EXPECT_TRUE(t.audio->shots().empty());
  EXPECT_EQ(t.game->scores + t.game->diamont + t.game->book + t.game->cup + t.game->hammer, 0);
  EXPECT_EQ(t.ActiveEffect("ParticleCoin"), nullptr);
}

TEST(Pickup, TheHundredthCoinPlaysThenRewardsThenShowsItsEffect) {
  Track t;
  t.game->scores = 99;
  bool effectAtReward = true;
  const auto listener = GameManager::AddCollectionScore(
      [&](int32_t) { effectAtReward = t.ActiveEffect("ParticleCoin") != nullptr; });
  t.Touch(t.Copy("Coin"), *t.runnerBody);
  GameManager::RemoveCollectionScore(listener);
  const auto& shots = t.audio->shots();
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(shots[0], "coin");
  EXPECT_EQ(shots[1], "diamont");
  EXPECT_EQ(t.game->diamont, 1);
  EXPECT_FALSE(effectAtReward);
  EXPECT_NE(t.ActiveEffect("ParticleCoin"), nullptr);
}

TEST(Pickup, AMissingEffectIsSkippedAndTheCreditStands) {
  Track t;
  t.Touch(t.Copy("Coin"), *t.runnerBody);
  t.Touch(t.Copy("Coin"), *t.runnerBody);
  t.Touch(t.Copy("Coin"), *t.runnerBody);  // both copies of the effect are still playing
  EXPECT_EQ(t.game->scores, 3);
}

TEST(Pickup, TheRunnersBodyRunningThroughACoinRowCollectsEachCoinOnce) {
  Track t;
  GameObject& body = t.world.CreateObject("Avatar");
  body.tag = "Player";
  auto& controller = body.AddComponent<engine::CharacterController>();
  controller.center = {0, 1, 0};
  for (float z : {3.0f, 4.5f, 6.0f}) t.Copy("Coin", {0, 0, z});
  for (int i = 0; i < 20; ++i) {
    controller.Move({0, 0, 0.5f});
    t.world.Frame(0.02);
  }
  EXPECT_EQ(t.game->scores, 3);
  EXPECT_EQ(t.world.Get<PickupLedger>().total(), 3u);
}
