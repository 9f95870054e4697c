/*
 * Fires bullets from a still shooter at a runner and checks what a hit or a miss leaves behind.
 * Each test builds a Range in a given game state, lets the gun shoot and steps the world in 0.05 s
 * frames. It then reads how often the impact was made and how many bullets are still found, and
 * where speed matters, the manager's speed as well.
 */
#include <gtest/gtest.h>

#include "enemies/Bullet.h"
#include "enemies/SpawnShot.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/GameManager.h"
#include "support/TestWorld.h"
#include "ui/GUIMannager.h"

using engine::GameObject;
using engine::World;

namespace {

// A shooter at the origin aiming along +z at the runner 4 units away, with the speed bar of
// the HUD that tells whether a boost is on.
struct Range {
  World world{QuietWorld()};
  GameManager& game = world.CreateObject("GameManager").AddComponent<GameManager>();
  GameObject& bar = world.CreateObject("pl_barSpeed");
  GameObject& runner = world.CreateObject("Runner");
  GameObject& shooter = world.CreateObject("Shooter");
  int impacts = 0;
  // The builder counts its own runs, which is how a test sees an impact appear. It holds this, so
  // a Range must stay at the address where it was constructed.
  engine::Template impact{"Impact", "Untagged", [this](GameObject&) { ++impacts; }};
  engine::Template bullet{"Bullet", "Untagged", [this](GameObject& root) {
                            auto& rb = root.AddComponent<engine::RigidBody>();
                            rb.useGravity = false;
                            auto& b = root.AddComponent<Bullet>();
                            b.rb = &rb;
                            b.impact = &impact;
                          }};
  SpawnShot* gun = nullptr;

  explicit Range(State state) {
    bar.SetActive(false);
    // Each Range points the shared instance at its own bar before any shot, replacing whatever an
    // earlier test had set.
    GUIMannager::Instance().pl_barSpeed = &bar;
    runner.tag = "Player";
    runner.transform().SetPosition({0, 0, 4});
    runner.AddComponent<engine::BoxCollider>().size = {1, 2, 1};
    GameObject& muzzle = world.CreateObject("Muzzle", &shooter);
    gun = &shooter.AddComponent<SpawnShot>();
    gun->bullet = &bullet;
    gun->spawn = &muzzle;
    world.Frame(0);  // the manager's start
    // Set after the zero-length frame, so that nothing the manager does at its start can overwrite
    // the state the test asked for.
    game.Stategame(state);
  }
  size_t Bullets() const {
    std::vector<Bullet*> found;
    world.FindObjectsOfType(found);
    return found.size();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(0.05);
  }
};

}  // namespace

TEST(Bullet, FliesToTheRunnerShowsItsImpactAndGoes) {
  Range r(State::playing);
  const float before = r.game.currentSpeedCharacter;
  r.gun->Shot();
  EXPECT_EQ(r.Bullets(), 1u);
  r.Frames(20);  // 6 units a second: there well within a second
  EXPECT_EQ(r.impacts, 1);
  EXPECT_EQ(r.Bullets(), 0u);
  EXPECT_FLOAT_EQ(r.game.currentSpeedCharacter, before + 2);
  EXPECT_TRUE(r.bar.activeSelf());
}

TEST(Bullet, AfterGameOverTheHitShowsButChangesNoSpeed) {
  Range r(State::gameOver);
  const float before = r.game.currentSpeedCharacter;
  r.gun->Shot();
  r.Frames(20);
  EXPECT_EQ(r.impacts, 1);
  EXPECT_EQ(r.Bullets(), 0u);
  EXPECT_FLOAT_EQ(r.game.currentSpeedCharacter, before);
  EXPECT_FALSE(r.bar.activeSelf());
}

TEST(Bullet, TwoHitsInQuickSuccessionGiveOneBoost) {
  Range r(State::playing);
  const float before = r.game.currentSpeedCharacter;
  r.gun->Shot();
  r.Frames(2);
  // Two frames put this shot 0.1 s behind the first, so it lands while the first boost is on; a
  // second boost would show as before + 4.
  r.gun->Shot();
  r.Frames(20);
  EXPECT_EQ(r.impacts, 2);
  EXPECT_FLOAT_EQ(r.game.currentSpeedCharacter, before + 2);
}

TEST(Bullet, OneThatMeetsNothingIsGoneAfterThreeSeconds) {
  Range r(State::playing);
  r.runner.SetActive(false);
  r.gun->Shot();
  r.Frames(59);  // 2.95 s
  EXPECT_EQ(r.Bullets(), 1u);
  // 61 frames make 3.05 s, clear of any rounding in the sum at exactly 3 s.
  r.Frames(2);
  EXPECT_EQ(r.Bullets(), 0u);
  EXPECT_EQ(r.impacts, 0);
}
