#include <algorithm>
#include <cmath>
#include <memory>

#include "content/BossContent.h"
#include "content/ColorSafeParts.h"
#include "content/ContentParts.h"
#include "content/SceneParts.h"
#include "content/TrackParts.h"
#include "enemies/Bullet.h"
#include "enemies/Enemy.h"
#include "enemies/SpawnShot.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace content {

namespace {

constexpr float kSwingTime = 1.2f;  // one swing, there and back
constexpr float kShotTime = 1.0f;   // between two shots
constexpr float kReach = 12.0f;     // the enemies see the runner this far ahead
// The swinger's blade reaches across all three lanes from the right edge, and not much further.
constexpr float kBladeLength = 4.4f;

// The enemy templates' root is where the module puts them: on the track's right edge, facing
// along the run. The enemy itself stands there turned back and across the track, so that its
// watch line crosses all three lanes a few units ahead of it.
constexpr float kLookBack = 215.0f;

engine::GameObject& Child(engine::GameObject& enemy, const char* name) { return *enemy.FindChild(name); }

// What every enemy has: a body to bump into, the eye its watch line starts from, and an
// animator whose "attack" plays `attack` and whose "out" sinks it into the floor.
Enemy& BuildEnemyBody(engine::GameObject& enemy, engine::Vec4 color, engine::Motion attack, float timeAttack) {
  engine::World& world = enemy.world();
  engine::GameObject& figure = world.CreateObject("Figure", &enemy);
  Part(figure, "Body", engine::MeshShape::Capsule, {0.9f, 1.8f, 0.9f}, {0, 0.9f, 0}, color);
  // danger reads at a glance: eyes that burn hot red
  auto& eyes = Part(figure, "Eyes", engine::MeshShape::Box, {0.5f, 0.1f, 0.1f}, {0, 1.5f, 0.42f}, {1, 0.23f, 0.19f, 1})
                   .GetComponent<engine::MeshRenderer>()
                   ->material();
  eyes.emissionColor = {1.0f, 0.23f, 0.12f, 1};
  eyes.EnableKeyword("_EMISSION");
  eyes.halo = 1.6f;
  engine::GameObject& eye = world.CreateObject("Eye", &enemy);
  eye.transform().SetLocalPosition({0, 1.0f, 0.5f});

  auto& body = enemy.AddComponent<engine::BoxCollider>();
  body.center = {0, 0.9f, 0};
  body.size = {0.9f, 1.8f, 0.9f};

  engine::Motion idle;
  engine::Motion out;
  out.duration = timeAttack;
  out.apply = [timeAttack](engine::GameObject& e, float s) {
    engine::Transform& moved = Child(e, "Figure").transform();
    engine::Vec3 at = moved.localPosition();
    at.y = -2.0f * Smooth(s / timeAttack);
    moved.SetLocalPosition(at);
  };
  engine::AnimatorController controller;
  controller.AddState("Idle", idle).AddState("Attack", std::move(attack)).AddState("Out", std::move(out));
  controller.OnTrigger("Idle", "attack", "Attack").AtEnd("Attack", "Idle").OnTrigger("", "out", "Out");
  auto& animator = enemy.AddComponent<engine::Animator>();
  animator.SetController(std::move(controller));

  auto& watcher = enemy.AddComponent<Enemy>();
  // the runner, and not the floors and obstacles between it and the enemy
  watcher.layerAttack =
      engine::LayerMask::DefaultRaycast & ~(engine::LayerMask::Of(kLayerGround) | engine::LayerMask::Of(kLayerObjects));
  watcher.distanceAttack = kReach;
  watcher.timeAttack = timeAttack;
  watcher.checkCollision = &eye;
  watcher.anim = &animator;
  watcher.effectAttack = "swosh";
  return watcher;
}

engine::GameObject& Stand(engine::GameObject& root, const char* name) {
  engine::GameObject& enemy = root.world().CreateObject(name, &root);
  enemy.transform().SetLocalRotation(engine::Euler(0, kLookBack, 0));
  return enemy;
}

// Its attack swings a long blade, tagged as an obstacle, out across the lanes just ahead of
// it, holds it there and brings it back: the runner has to jump it.
void BuildSwing(engine::GameObject& root) {
  engine::GameObject& enemy = Stand(root, "Swinger");
  engine::GameObject& pivot = root.world().CreateObject("BladePivot", &enemy);
  pivot.transform().SetLocalPosition({0, 0.8f, 0.6f});
  engine::GameObject& blade =
      Part(pivot, "Blade", engine::MeshShape::Box, {kBladeLength, 0.4f, 0.25f}, {-kBladeLength / 2, 0, 0}, {0.6f, 0.6f, 0.65f, 1});
  blade.tag = "Obstaculo";
  {
    // steel whose edge glows hot red
    auto& steel = blade.GetComponent<engine::MeshRenderer>()->material();
    steel.surface = engine::Surface::Metal;
    steel.emissionColor = {0.45f, 0.05f, 0.03f, 1};
    steel.EnableKeyword("_EMISSION");
  }
  blade.SetLayer(kLayerObjects);  // where the runner's obstacle test looks
  blade.AddComponent<engine::BoxCollider>().size = {kBladeLength, 0.4f, 0.25f};
  colorsafe::WrapBands(blade, {kBladeLength, 0.4f, 0.25f});

  // at rest the blade points back along the wall, out of the runner's way; out, it lies across
  // the track in front of the enemy's side
  const auto sweep = [](engine::GameObject& e, float s) {
    constexpr float out = 0.25f, back = 0.35f;
    float across = 1;
    if (s < out) across = Smooth(s / out);
    else if (s > kSwingTime - back) across = 1.0f - Smooth((s - (kSwingTime - back)) / back);
    engine::GameObject& hinge = Child(e, "BladePivot");
    hinge.transform().SetLocalRotation(engine::Euler(0, -125.0f - 90.0f * across, 0));
    // solid only while it lies across the lanes: at rest along the wall, and on its way out and
    // back, it reaches past its module, over the way out of a curve laid after it
    if (auto* edge = hinge.FindChild("Blade")->GetComponent<engine::BoxCollider>()) {
      const bool solid = across > 0.9f;
      if (edge->enabled() != solid) edge->SetEnabled(solid);
    }
  };
  sweep(enemy, kSwingTime);
  engine::Motion swing;
  swing.duration = kSwingTime;
  swing.apply = sweep;
  BuildEnemyBody(enemy, {0.35f, 0.3f, 0.45f, 1}, std::move(swing), kSwingTime);
}

// Fires one projectile along its watch line at the start of each attack.
void BuildShooter(engine::GameObject& root, const engine::Template& bullet, bool leavesAfterOne,
                  const engine::Template* leaving) {
  engine::GameObject& enemy = Stand(root, leavesAfterOne ? "ShooterBoss" : "Shooter");
  engine::GameObject& muzzle = root.world().CreateObject("Muzzle", &enemy);
  muzzle.transform().SetLocalPosition({0, 1.0f, 0.7f});
  auto& gun = enemy.AddComponent<SpawnShot>();
  gun.bullet = &bullet;
  gun.spawn = &muzzle;

  engine::Motion shoot;
  shoot.duration = kShotTime;
  auto fired = std::make_shared<bool>(false);
  shoot.apply = [fired](engine::GameObject& e, float s) {
    // the shot leaves at the recoil's start; the state is entered afresh for the next attack
    if (s <= 0) *fired = false;
    if (!*fired && s > 0) {
      *fired = true;
      if (auto* g = e.GetComponent<SpawnShot>()) g->Shot();
    }
    engine::Transform& moved = Child(e, "Figure").transform();
    engine::Vec3 at = moved.localPosition();
    at.z = -0.2f * std::sin(3.14159f * std::min(s / 0.3f, 1.0f));
    moved.SetLocalPosition(at);
  };
  Enemy& watcher = BuildEnemyBody(enemy, leavesAfterOne ? engine::Vec4{0.55f, 0.15f, 0.15f, 1}
                                                        : engine::Vec4{0.2f, 0.35f, 0.25f, 1},
                                  std::move(shoot), kShotTime);
  watcher.isBoss = leavesAfterOne;
  watcher.particleOut = leaving;
  watcher.effectAttack = "shoot";  // a crossbow's twang, where the swinger's blade whooshes
}

void BuildBullet(engine::GameObject& root, const engine::Template& impact) {
  // on the layer queries skip by default, so the runner's tests and the bullet's own cast
  // never see it
  root.SetLayer(engine::LayerMask::IgnoreRaycast);
  auto& mesh = root.AddComponent<engine::MeshRenderer>();
  mesh.shape = engine::MeshShape::Sphere;
  mesh.size = {0.35f, 0.35f, 0.35f};
  mesh.material().color = {1.0f, 0.5f, 0.1f, 1};
  mesh.material().emissionColor = {1.0f, 0.4f, 0.05f, 1};
  mesh.material().EnableKeyword("_EMISSION");
  mesh.material().halo = 3.0f;  // a shot glows as it flies
  colorsafe::ShotSpikes(root, 0.175f);
  auto& rb = root.AddComponent<engine::RigidBody>();
  rb.useGravity = false;
  auto& bullet = root.AddComponent<Bullet>();
  bullet.rb = &rb;
  bullet.impact = &impact;
}

// impacts and leavings are not pooled: their bursts remove themselves
Burst Unpooled(engine::Vec4 color, float duration) {
  return {color, duration, 80, 0.2f, 3, 4, engine::ParticleSystem::StopAction::Destroy};
}

}  // namespace

void AddEnemyContent(engine::World& world) {
  auto& t = world.templates();
  const engine::Template& impact = t.Add({"BulletImpact", "Untagged", [](engine::GameObject& r) {
                                            AddBurst(r, Unpooled({1.0f, 0.55f, 0.2f, 1}, 0.4f));
                                          }});
  const engine::Template& leaving =
      t.Add({"EnemyOut", "Untagged", [](engine::GameObject& r) { AddBurst(r, Unpooled({0.6f, 0.3f, 0.8f, 1}, 0.8f)); }});
  const engine::Template& bullet =
      t.Add({"Bullet", "Untagged", [imp = &impact](engine::GameObject& r) { BuildBullet(r, *imp); }});
  t.Add({"EnemySwing", "Untagged", BuildSwing});
  t.Add({"EnemyShooter", "Untagged",
         [b = &bullet](engine::GameObject& r) { BuildShooter(r, *b, false, nullptr); }});
  t.Add({"EnemyShooterBoss", "Untagged",
         [b = &bullet, out = &leaving](engine::GameObject& r) { BuildShooter(r, *b, true, out); }});
  AddBossContent(world);
}

}  // namespace content
