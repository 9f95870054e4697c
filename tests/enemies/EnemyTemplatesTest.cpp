#include <gtest/gtest.h>

#include <vector>

#include "audio/AudioManager.h"
#include "content/SceneParts.h"
#include "content/TrackParts.h"
#include "enemies/Bullet.h"
#include "enemies/Enemy.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/GameManager.h"
#include "support/EnemyStage.h"

using engine::GameObject;
using engine::Vec3;
using engine::World;

namespace {

// One enemy template placed on the track's right edge at z 10, and the runner coming up the
// middle lane.
struct Module : EnemyStage {
  GameObject* enemy = nullptr;

  explicit Module(const char* name) : EnemyStage({0, 0, 4}, {0.7f, 1.6f, 0.7f}, 10) {
    content::AddEnemyContent(world);
    enemy = &world.Instantiate(*world.templates().Find(name), {3, 0, 10}, engine::Identity());
    Begin();
  }
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 50 + 0.5f); ++i) world.Frame(0.02);
  }
  Enemy& Watcher() const { return *enemy->GetComponentInChildren<Enemy>(true); }
  // whether an obstacle stands in the middle lane, between the runner and the enemy's side
  bool LaneBlocked() {
    engine::RaycastHit hit;
    auto& physics = world.Get<engine::PhysicsWorld>();
    physics.SyncTransforms();
    return physics.Raycast({0, 0.8f, 4.5f}, {0, 0, 1}, hit, 8, engine::LayerMask::Of(content::kLayerObjects)) &&
           hit.gameObject().CompareTag("Obstaculo");
  }
};

}  // namespace

TEST(EnemyTemplates, TheSwingerSeesTheRunnerAheadAndSwingsItsBladeIntoTheLaneWhileItAttacks) {
  Module m("EnemySwing");
  m.Run(0.1);
  EXPECT_FALSE(m.Watcher().attacking);  // 6 units ahead: not on its line yet
  EXPECT_FALSE(m.LaneBlocked());
  m.runner.transform().SetPosition({0, 0, 6});
  m.Run(0.5);
  EXPECT_TRUE(m.Watcher().attacking);
  EXPECT_TRUE(m.LaneBlocked());
  m.runner.transform().SetPosition({0, 0, 20});  // gone past
  m.Run(1.0);
  EXPECT_FALSE(m.Watcher().attacking);
  EXPECT_FALSE(m.LaneBlocked());  // back along the wall
}

TEST(EnemyTemplates, TheShooterFiresAlongItsLineAndItsBossVariantLeavesAfterOneShot) {
  for (const char* name : {"EnemyShooter", "EnemyShooterBoss"}) {
    Module m(name);
    m.runner.transform().SetPosition({0, 0, 6});
    m.Run(0.1);
    std::vector<Bullet*> bullets;
    m.world.FindObjectsOfType(bullets);
    ASSERT_EQ(bullets.size(), 1u) << name;
    // towards the runner's side of the track, back down the run
    const Vec3 heading = bullets[0]->transform().forward();
    EXPECT_LT(heading.x, 0) << name;
    EXPECT_LT(heading.z, 0) << name;
    m.runner.transform().SetPosition({0, 0, 20});
    const bool boss = m.Watcher().isBoss;
    EXPECT_EQ(boss, std::string(name) == "EnemyShooterBoss");
    m.Run(1.1);  // a boss enemy's leaving puff shows after one attack's length
    EXPECT_EQ(m.world.Find("EnemyOut") != nullptr, boss) << name;
    m.Run(1.4);
    EXPECT_EQ(m.enemy->GetChild(0).activeSelf(), !boss) << name;
  }
}
