#include <memory>

#include "camera/LightIntensityFade.h"
#include "content/BossContent.h"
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
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace content {

namespace {

constexpr float kSwingTime = 1.2f;  // one swing, there and back
constexpr float kShotTime = 1.0f;   // between two shots
constexpr float kReach = 12.0f;     // the enemies see the runner this far ahead

engine::GameObject& Part(engine::GameObject& parent, const char* name, engine::MeshShape shape, engine::Vec3 size,
                         engine::Vec3 at, engine::Vec4 color) {
  engine::GameObject& part = parent.world().CreateObject(name, &parent);
  part.transform().localPosition = at;
  auto& mesh = part.AddComponent<engine::MeshRenderer>();
  mesh.shape = shape;
  mesh.size = size;
  mesh.material().color = color;
  return part;
}

float Smooth(float x) {
  x = std::clamp(x, 0.0f, 1.0f);
  return x * x * (3 - 2 * x);
}

// What every enemy has: a body to bump into, the eye its watch line starts from, and an
// animator whose "attack" plays `attack` and whose "out" sinks it into the floor.
Enemy& BuildEnemyBody(engine::GameObject& root, engine::Vec4 color, engine::Motion attack, float timeAttack) {
  engine::World& world = root.world();
  engine::GameObject& figure = world.CreateObject("Figure", &root);
  Part(figure, "Body", engine::MeshShape::Capsule, {0.9f, 1.8f, 0.9f}, {0, 0.9f, 0}, color);
  engine::GameObject& eye = world.CreateObject("Eye", &root);
  eye.transform().localPosition = {0, 1.0f, 0.5f};

  auto& body = root.AddComponent<engine::BoxCollider>();
  body.center = {0, 0.9f, 0};
  body.size = {0.9f, 1.8f, 0.9f};

  engine::Motion idle;
  engine::Motion out;
  out.duration = timeAttack;
  out.apply = [timeAttack](engine::GameObject& enemy, float s) {
    enemy.GetChild(0).transform().localPosition.y = -2.0f * Smooth(s / timeAttack);
  };
  engine::AnimatorController controller;
  controller.AddState("Idle", idle).AddState("Attack", std::move(attack)).AddState("Out", std::move(out));
  controller.OnTrigger("Idle", "attack", "Attack").AtEnd("Attack", "Idle").OnTrigger("", "out", "Out");
  auto& animator = root.AddComponent<engine::Animator>();
  animator.SetController(std::move(controller));

  auto& enemy = root.AddComponent<Enemy>();
  // the runner, and not the floors and obstacles between it and the enemy
  enemy.layerAttack =
      engine::LayerMask::DefaultRaycast & ~(engine::LayerMask::Of(kLayerGround) | engine::LayerMask::Of(kLayerObjects));
  enemy.distanceAttack = kReach;
  enemy.timeAttack = timeAttack;
  enemy.checkCollision = &eye;
  enemy.anim = &animator;
  enemy.effectAttack = "swosh";
  return enemy;
}

// Stands at the track's right edge facing the oncoming runner; its attack swings a long blade,
// tagged as an obstacle, across the lanes in front of it and back.
void BuildSwing(engine::GameObject& root) {
  engine::GameObject& pivot = root.world().CreateObject("BladePivot", &root);
  pivot.transform().localPosition = {0, 1.0f, 1.0f};
  engine::GameObject& blade =
      Part(pivot, "Blade", engine::MeshShape::Box, {4.5f, 0.5f, 0.25f}, {2.25f, 0, 0}, {0.6f, 0.6f, 0.65f, 1});
  blade.tag = "Obstaculo";
  blade.layer = kLayerObjects;  // where the runner's obstacle test looks
  auto& edge = blade.AddComponent<engine::BoxCollider>();
  edge.size = {4.5f, 0.5f, 0.25f};
  // at rest the blade points back along the wall, out of the runner's way
  pivot.transform().localRotation = engine::Euler(0, -90, 0);

  engine::Motion swing;
  swing.duration = kSwingTime;
  swing.apply = [](engine::GameObject& enemy, float s) {
    // out across the lanes in the first half, back to the wall in the second
    const float half = kSwingTime * 0.5f;
    const float across = s < half ? Smooth(s / half) : 1.0f - Smooth((s - half) / half);
    enemy.GetChild(2).transform().localRotation = engine::Euler(0, -90.0f + 90.0f * across, 0);
  };
  BuildEnemyBody(root, {0.35f, 0.3f, 0.45f, 1}, std::move(swing), kSwingTime);
}

// Fires one projectile down the track at the start of each attack.
void BuildShooter(engine::GameObject& root, const engine::Template& bullet, bool leavesAfterOne,
                  const engine::Template* leaving) {
  engine::GameObject& muzzle = root.world().CreateObject("Muzzle", &root);
  muzzle.transform().localPosition = {0, 1.1f, 0.7f};
  auto& gun = root.AddComponent<SpawnShot>();
  gun.bullet = &bullet;
  gun.spawn = &muzzle;

  engine::Motion shoot;
  shoot.duration = kShotTime;
  auto fired = std::make_shared<bool>(false);
  shoot.apply = [fired](engine::GameObject& enemy, float s) {
    // the shot leaves at the recoil's start; the state is entered afresh for the next attack
    if (s <= 0) *fired = false;
    if (!*fired && s > 0) {
      *fired = true;
      if (auto* g = enemy.GetComponent<SpawnShot>()) g->Shot();
    }
    enemy.GetChild(0).transform().localPosition.z = -0.2f * std::sin(3.14159f * std::min(s / 0.3f, 1.0f));
  };
  Enemy& enemy = BuildEnemyBody(root, leavesAfterOne ? engine::Vec4{0.55f, 0.15f, 0.15f, 1}
                                                     : engine::Vec4{0.2f, 0.35f, 0.25f, 1},
                                std::move(shoot), kShotTime);
  enemy.isBoss = leavesAfterOne;
  enemy.particleOut = leaving;
}

void BuildBullet(engine::GameObject& root, const engine::Template& impact) {
  // on the layer queries skip by default, so the runner's tests and the bullet's own cast
  // never see it
  root.layer = engine::LayerMask::IgnoreRaycast;
  auto& mesh = root.AddComponent<engine::MeshRenderer>();
  mesh.shape = engine::MeshShape::Sphere;
  mesh.size = {0.35f, 0.35f, 0.35f};
  mesh.material().color = {1.0f, 0.5f, 0.1f, 1};
  mesh.material().emissionColor = {1.0f, 0.4f, 0.05f, 1};
  mesh.material().EnableKeyword("_EMISSION");
  auto& rb = root.AddComponent<engine::RigidBody>();
  rb.useGravity = false;
  auto& bullet = root.AddComponent<Bullet>();
  bullet.rb = &rb;
  bullet.impact = &impact;
}

// A one-shot burst with a flash, which removes itself: impacts and leavings are not pooled.
void BuildBurst(engine::GameObject& root, engine::Vec4 color, float duration) {
  auto& burst = root.AddComponent<engine::ParticleSystem>();
  burst.duration = duration;
  burst.color = color;
  burst.rate = 80;
  burst.stopAction = engine::ParticleSystem::StopAction::Destroy;
  auto& light = root.AddComponent<engine::Light>();
  light.color = {color.r, color.g, color.b};
  light.intensity = 3;
  light.range = 4;
  auto& fade = root.AddComponent<LightIntensityFade>();
  fade.duration = duration;
  fade.finalIntensity = 0;
}

}  // namespace

void AddEnemyContent(engine::World& world) {
  auto& t = world.templates();
  const engine::Template& impact = t.Add({"BulletImpact", "Untagged", [](engine::GameObject& r) {
                                            BuildBurst(r, {1.0f, 0.55f, 0.2f, 1}, 0.4f);
                                          }});
  const engine::Template& leaving =
      t.Add({"EnemyOut", "Untagged", [](engine::GameObject& r) { BuildBurst(r, {0.6f, 0.3f, 0.8f, 1}, 0.8f); }});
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
