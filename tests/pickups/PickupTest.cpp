/*
 * Checks what happens when a runner touches a pickup: the sound, the counter, the pooled effect,
 * the achievement step and the pickup switching itself off. Track builds a small world with the
 * managers the pickups call, and most tests copy a template into it and hand a collider straight
 * to its trigger handler, so the results can be read without running a frame. The last test moves
 * a body through a row of coins instead and leaves the contacts to the physics. Managers are
 * reached through static instances as well as through the world, so each test, and each row of the
 * first one, begins with a Track of its own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "support/PlayedSounds.h"
#include "content/SceneParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "game/GameManager.h"
#include "pickups/PickupLedger.h"
#include "pickups/Shield.h"
#include "runner/Character.h"
#include "services/Achievements.h"
#include "support/LocalServices.h"
#include "support/TestWorld.h"
#include "track/ObjectPooler.h"
#include "ui/GUIMannager.h"

using engine::GameObject;
using engine::World;

namespace {

// The pickup templates of the game with the managers they call, the effect pool filled with
// the game's effects, and a runner to touch them with.
struct Track {
  // Declared first, so it is destroyed last; the pointers below are borrowed from it and must not
  // outlive the Track.
  World world{QuietWorld()};
  AudioManager* audio = nullptr;
  GameManager* game = nullptr;
  GameObject* runner = nullptr;
  engine::BoxCollider* runnerBody = nullptr;

  Track() {
    SignedInGames(world);
    content::AddPickupContent(world);
    content::AddAudioContent(world);
    audio = AudioManager::main.Get();
    GameObject& pool = world.CreateObject("ObjectPooler");
    // The object stays off until its list is complete, so the pooler first becomes active with all
    // three effects to pool.
    pool.SetActive(false);
    auto& pooler = pool.AddComponent<ObjectPooler>();
    // Two copies of each effect. The test of a missing effect counts on that number: its third
    // coin finds none free.
    for (const char* key : {"ParticleCoin", "PartivleDiamont", "PowerUps"})
      pooler.itemsToPool.push_back({2, world.templates().Find(key), false});
    pool.SetActive(true);
    game = &world.CreateObject("GameManager").AddComponent<GameManager>();
    runner = &world.CreateObject("Runner");
    runner->tag = "Player";
    runnerBody = &runner->AddComponent<engine::BoxCollider>();
    world.Frame(0);  // starts: the pool fills, the manager's run state is set
  }
  // The name must be that of a template, since the result of Find is dereferenced unchecked.
  GameObject& Copy(const char* name, engine::Vec3 at = {0, 0, 5}) {
    return world.Instantiate(*world.templates().Find(name), at, engine::Identity());
  }
  // Gives the first copy that is switched on, or null, which is how the tests tell that no effect
  // was shown. The tags searched for are the same words as the template keys.
  GameObject* ActiveEffect(const char* tag) const {
    for (GameObject* e : ObjectPooler::instance->pooledObjects)
      if (e->CompareTag(tag) && e->activeSelf()) return e;
    return nullptr;
  }
  // Calls the handlers directly and does not ask whether the pickup is active, so a touch reaches
  // even one that is switched off.
  void Touch(GameObject& pickup, engine::Collider& by) {
    for (const auto& c : pickup.Components()) c->OnTriggerEnter(by);
  }
};

}  // namespace

TEST(Pickup, EachKindPlaysCreditsShowsItsEffectStepsItsAchievementAndGoes) {
  struct Row {
    const char* kind;
    const char* sound;
    std::function<int(GameManager&)> counter;
    const char* effect;
    const char* achievement;  // "" for none
  };
  const Row rows[] = {
      {"Coin", "coin", [](GameManager& g) { return g.scores; }, "ParticleCoin", ""},
      {"Diamont", "diamont", [](GameManager& g) { return g.diamont; }, "PartivleDiamont", "achievement_diamont"},
      {"Book", "powerups", [](GameManager& g) { return g.book; }, "ParticleCoin", "achievement_book"},
      {"Cup", "powerups", [](GameManager& g) { return g.cup; }, "ParticleCoin", "achievement_chalice"},
      {"Hammer", "powerups", [](GameManager& g) { return g.hammer; }, "ParticleCoin", "achievement_hammer"},
  };
  // A new Track for each row, so every counter and the achievement profile start from nothing and
  // a single touch must read as exactly 1.
  for (const Row& row : rows) {
    Track t;
    GameObject& pickup = t.Copy(row.kind);
    t.Touch(pickup, *t.runnerBody);
    EXPECT_EQ(PlayedSounds(t.world).back(), row.sound) << row.kind;
    EXPECT_EQ(row.counter(*t.game), 1) << row.kind;
    GameObject* effect = t.ActiveEffect(row.effect);
    ASSERT_NE(effect, nullptr) << row.kind;
    // The effect belongs where the pickup's first child is, not at the pickup's own origin.
    EXPECT_EQ(effect->transform().position(), pickup.GetChild(0).transform().position()) << row.kind;
    const auto& steps = LocalGames(t.world).profile().achievements;
    if (*row.achievement) {
      ASSERT_EQ(steps.size(), 1u) << row.kind;
      EXPECT_EQ(steps.begin()->first, row.achievement) << row.kind;
      EXPECT_EQ(steps.begin()->second.steps, 1) << row.kind;
    } else {
      EXPECT_TRUE(steps.empty()) << row.kind;
    }
    EXPECT_FALSE(pickup.activeSelf()) << row.kind;
    EXPECT_EQ(t.world.Get<PickupLedger>().total(), 1u) << row.kind;

    // taken, it cannot be taken again until its module shows it
    t.Touch(pickup, *t.runnerBody);
    // Touch reached the handler though the pickup is off, so it is the pickup itself that has to
    // turn the second touch down.
    EXPECT_EQ(row.counter(*t.game), 1) << row.kind;
  }
}

TEST(Pickup, EveryEffectSwitchesItselfOffWhenItHasPlayed) {
  Track t;
  for (const char* key : {"ParticleCoin", "PartivleDiamont", "PowerUps"}) {
    GameObject* effect = ObjectPooler::instance->GetPooledObject(key);
    ASSERT_NE(effect, nullptr) << key;
    effect->SetActive(true);
  }
  // Sixty frames of a sixtieth make one second, within which each effect must have ended; a copy
  // left on would never be free for the next pickup.
  for (int i = 0; i < 60; ++i) t.world.Frame(1.0 / 60);
  for (GameObject* e : ObjectPooler::instance->pooledObjects) EXPECT_FALSE(e->activeSelf()) << e->name;
}

// The stone has a collider like the runner's but not the Player tag.
TEST(Pickup, AColliderThatIsNotTheRunnerPassesThrough) {
  Track t;
  GameObject& stone = t.world.CreateObject("Stone");
  auto& body = stone.AddComponent<engine::BoxCollider>();
  for (const char* kind : {"Coin", "Diamont", "Book", "Cup", "Hammer", "Shield"}) {
    GameObject& pickup = t.Copy(kind);
    t.Touch(pickup, body);
    EXPECT_TRUE(pickup.activeSelf()) << kind;
  }
  EXPECT_TRUE(PlayedSounds(t.world).empty());
  EXPECT_EQ(t.game->scores + t.game->diamont + t.game->book + t.game->cup + t.game->hammer, 0);
  EXPECT_EQ(t.ActiveEffect("ParticleCoin"), nullptr);
}

// After the game over has stored the run's counts, a dead runner's body collects nothing: the
// pickup stays, silent, and no counter moves, so what the run shows is what was stored.
TEST(Pickup, ADeadRunnerCollectsNothing) {
  Track t;
  // The collider used below is the one that collects in the first test, so the state of the game
  // is all that makes the difference.
  t.game->Stategame(State::gameOver);
  for (const char* kind : {"Coin", "Diamont", "Book", "Cup", "Hammer", "Shield"}) {
    GameObject& pickup = t.Copy(kind);
    t.Touch(pickup, *t.runnerBody);
    EXPECT_TRUE(pickup.activeSelf()) << kind;
  }
  EXPECT_TRUE(PlayedSounds(t.world).empty());
  EXPECT_EQ(t.game->scores + t.game->diamont + t.game->book + t.game->cup + t.game->hammer, 0);
  EXPECT_EQ(t.world.Get<PickupLedger>().total(), 0u);
}

TEST(Pickup, TheHundredthCoinPlaysThenRewardsThenShowsItsEffect) {
  Track t;
  // One short of the reward: the coin touched below is the hundredth and brings a diamont with it.
  t.game->scores = 99;
  // Starts as true so that the test also fails if the listener is never called.
  bool effectAtReward = true;
  const auto listener = GameManager::AddCollectionScore(
      [&](int32_t) { effectAtReward = t.ActiveEffect("ParticleCoin") != nullptr; });
  t.Touch(t.Copy("Coin"), *t.runnerBody);
  // The listener holds references to this test's locals and is registered outside the Track, so it
  // has to be removed before they go.
  GameManager::RemoveCollectionScore(listener);
  const auto shots = PlayedSounds(t.world);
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
  // Two coins use up the pooled effects, and the third still counts: the credit must not hang on
  // getting an effect.
  EXPECT_EQ(t.game->scores, 3);
}

TEST(Pickup, AShieldTakenWhileItsBarRunsKeepsTheRunnerProtected) {
  Track t;
  GameObject& bar = t.world.CreateObject("pl_barShield");
  bar.SetActive(false);
  // The shield needs a bar to show and a current avatar with a Character to protect, neither of
  // which Track sets up.
  GUIMannager::Instance().pl_barShield = &bar;
  auto& character = t.runner->AddComponent<Character>();
  t.game->avatar.push_back(t.runner);
  t.game->currentAvatar = 0;

  t.Touch(t.Copy("Shield"), *t.runnerBody);
  EXPECT_FALSE(character.IsCollision());
  EXPECT_TRUE(bar.activeSelf());
  EXPECT_EQ(PlayedSounds(t.world).back(), "shield");
  EXPECT_NE(t.ActiveEffect("PowerUps"), nullptr);
  EXPECT_TRUE(LocalGames(t.world).profile().achievements.empty());

  // The bar is still running, so this second shield must leave the protection on and not flip it
  // back.
  t.Touch(t.Copy("Shield"), *t.runnerBody);
  EXPECT_FALSE(character.IsCollision());
  EXPECT_TRUE(bar.activeSelf());
}

TEST(Pickup, TheRunnersBodyRunningThroughACoinRowCollectsEachCoinOnce) {
  Track t;
  GameObject& body = t.world.CreateObject("Avatar");
  body.tag = "Player";
  auto& controller = body.AddComponent<engine::CharacterController>();
  controller.center = {0, 1, 0};
  for (float z : {3.0f, 4.5f, 6.0f}) t.Copy("Coin", {0, 0, z});
  // Twenty moves of 0.5 carry the body 10 units, well past the last coin at 6. It may overlap one
  // coin for several steps, yet each must count once, in the score and in the ledger.
  for (int i = 0; i < 20; ++i) {
    controller.Move({0, 0, 0.5f});
    t.world.Frame(0.02);
  }
  EXPECT_EQ(t.game->scores, 3);
  EXPECT_EQ(t.world.Get<PickupLedger>().total(), 3u);
}
