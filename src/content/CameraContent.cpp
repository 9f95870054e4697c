#include "camera/CamManager.h"
#include "camera/HitStaging.h"
#include "content/SceneParts.h"
#include "engine/anim/Animator.h"
#include "engine/camera/StateDrivenCamera.h"
#include "engine/camera/ViewGuard.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/World.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace content {

namespace {

engine::VirtualCamera& View(engine::World& world, engine::GameObject& rig, const char* name, engine::Vec3 offset,
                            float damping) {
  engine::GameObject& object = world.CreateObject(name, &rig);
  auto& view = object.AddComponent<engine::VirtualCamera>();
  view.followOffset = offset;
  view.damping = damping;
  view.offsetInTargetFrame = true;
  return view;
}

}  // namespace

void AddCameraContent(engine::World& world) {
  engine::GameObject& mainCamera = world.CreateObject("Main Camera");
  mainCamera.tag = "MainCamera";
  // a phone held upright: a moderate lens keeps the track ahead in view without stretching it
  auto& lens = mainCamera.AddComponent<engine::Camera>();
  lens.fieldOfView = 62;
  lens.farClip = 90;

  engine::GameObject& rig = world.CreateObject("CameraRig");
  auto& animator = rig.AddComponent<engine::Animator>();
  engine::AnimatorController controller;
  controller.AddState("Start").AddState("Boss").AddState("Follow");
  // from every view, itself included, so that a trigger never lingers unused and fires later
  for (const char* from : {"Start", "Boss", "Follow"})
    controller.OnTrigger(from, "start", "Start").OnTrigger(from, "boss", "Boss").OnTrigger(from, "follow", "Follow");
  animator.SetController(controller);

  // the menu looks at the avatar from the front, the intro at the boss from the front,
  // the run from just behind and above the runner's shoulders
  engine::VirtualCamera& start = View(world, rig, "CM Start", {0.9f, 1.5f, 3.4f}, 0);
  start.lookAtOffset = {0, 0.95f, 0};
  // the intro looks back from the way out at the boss rising behind the runner
  engine::VirtualCamera& boss = View(world, rig, "CM Boss", {2.4f, 2.4f, 8.5f}, 0.3f);
  boss.lookAtOffset = {0, 2.4f, 0};
  engine::VirtualCamera& follow = View(world, rig, "CM Follow", {0, 3.2f, -4.8f}, 0.12f);
  follow.lookAtOffset = {0, 1.2f, 2.5f};
  // at a curve the view swings round behind the runner over a quarter second instead of
  // snapping to the new heading
  follow.turnSeconds = 0.25f;
  for (engine::VirtualCamera* v : {&start, &boss, &follow}) {
    v->noise.positionAmplitude = {0.06f, 0.06f, 0.0f};
    v->noise.positionFrequency = {9.0f, 13.0f, 0.0f};
  }

  auto& driver = rig.AddComponent<engine::StateDrivenCamera>();
  driver.animatedTarget = &animator;
  driver.instructions = {{"Start", &start}, {"Boss", &boss}, {"Follow", &follow}};
  driver.defaultBlend = 1.0f;
  // from the boss's view the camera swings round the runner to behind it, keeping it in frame
  driver.customBlends = {{"CM Start", "CM Boss", 1.2f}, {"CM Boss", "CM Follow", 0.8f, true}, {"", "CM Start", 0.6f}};
  driver.output = &mainCamera;
  // the shown view never enters a wall, a door or the floor, and what comes between it and the
  // runner fades
  driver.guard = &rig.AddComponent<engine::ViewGuard>();

  // how hits land: a flash's light and glow, and the stone a death knocks off a hazard
  auto& staging = rig.AddComponent<HitStaging>();
  staging.guard = driver.guard;
  engine::GameObject& flash = world.CreateObject("HitFlash", &rig);
  auto& light = flash.AddComponent<engine::Light>();
  light.intensity = 0;
  light.range = 7;
  staging.flash = &light;
  engine::GameObject& glow = world.CreateObject("HitGlow", &rig);
  glow.SetLayer(engine::LayerMask::IgnoreRaycast);  // nothing to keep clear of
  auto& heart = glow.AddComponent<engine::MeshRenderer>();
  heart.shape = engine::MeshShape::Sphere;
  heart.size = engine::Vec3{0.02f};
  heart.material().color = {1, 0.9f, 0.8f, 1};
  heart.material().EnableKeyword("_EMISSION");
  heart.material().halo = 130;  // a burst of light about 2.6 m across
  glow.SetActive(false);
  staging.flashGlow = &heart;
  engine::GameObject& stones = world.CreateObject("HitDebris", &rig);
  auto& chunks = stones.AddComponent<engine::ParticleSystem>();
  chunks.look = engine::ParticleSystem::Look::Chunks;
  chunks.playOnAwake = false;
  chunks.duration = 1.1f;
  chunks.size = 0.26f;
  chunks.speed = 5.5f;
  chunks.gravity = 14.0f;
  staging.debris = &chunks;

  auto& manager = rig.AddComponent<CamManager>();
  manager.camStart = &start;
  manager.camBoss = &boss;
  manager.camFollow = &follow;
}

}  // namespace content
