#include "content/BossContent.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "content/ContentParts.h"
#include "enemies/CharacterBoss.h"
#include "engine/anim/TimelinePlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace content {

namespace {

// The moments of the opening, in seconds from the boss's arrival.
constexpr float kRise = 0.0f, kRiseLength = 0.8f;
constexpr float kScare = 0.7f;
constexpr float kWindUp = 1.3f, kWindUpLength = 0.55f;
constexpr float kSmash = 1.95f;
constexpr float kFollow = 2.8f;
constexpr float kSink = 2.9f, kSinkLength = 0.7f;
constexpr float kGone = 3.6f;

engine::Motion Rise() {
  engine::Motion m;
  m.duration = kRiseLength;
  m.apply = [](engine::GameObject& boss, float s) {
    // out of the dungeon's floor, to full height
    engine::Transform& moved = boss.GetChild(0).transform();
    engine::Vec3 at = moved.localPosition();
    at.y = -4.0f + 4.0f * Smooth(s / kRiseLength);
    moved.SetLocalPosition(at);
  };
  return m;
}

// Both arms swing up over the head, hold there shaking with the strain, and come down in one
// blow that brings the club onto the floor ahead; the body rears back and then throws itself
// into the blow.
engine::Motion WindUpAndSmash() {
  engine::Motion m;
  m.duration = kSmash - kWindUp + 0.25f;
  m.apply = [](engine::GameObject& boss, float s) {
    engine::GameObject& figure = boss.GetChild(0);
    const float up = kWindUpLength;
    const float down = kSmash - kWindUp;
    float swing, lean;  // degrees the arms are raised forward from hanging, the body's lean forward
    if (s < up) {
      const float k = Smooth(s / up);
      swing = 15 + 155 * k;
      lean = -12 * k;
    } else if (s < down) {
      swing = 170 + 3 * std::sin((s - up) * 50);  // straining
      lean = -12;
    } else {
      const float k = Smooth((s - down) / 0.1f);  // the fast blow, onto the floor
      swing = 170 - 158 * k;
      lean = -12 + 32 * k;
    }
    figure.transform().SetLocalRotation(engine::Euler(lean, 0, 0));
    for (const char* shoulder : {"ShoulderLeft", "ShoulderRight"})
      if (engine::GameObject* arm = figure.FindChild(shoulder))
        arm->transform().SetLocalRotation(engine::Euler(-swing, 0, shoulder[8] == 'L' ? -8.0f : 8.0f));
  };
  return m;
}

engine::Motion Sink() {
  engine::Motion m;
  m.duration = kSinkLength;
  m.apply = [](engine::GameObject& boss, float s) {
    if (s <= 0) return;  // before its span the rise's last pose stands
    engine::Transform& moved = boss.GetChild(0).transform();
    engine::Vec3 at = moved.localPosition();
    at.y = -5.0f * Smooth(s / kSinkLength);
    moved.SetLocalPosition(at);
  };
  return m;
}

// The smash's debris bursts once, as the club lands.
engine::Motion Debris() {
  engine::Motion m;
  m.duration = 0.1f;
  auto burst = std::make_shared<bool>(false);
  m.apply = [burst](engine::GameObject& boss, float s) {
    if (s <= 0 || *burst) return;
    *burst = true;
    if (engine::GameObject* debris = boss.FindChild("SmashDebris"))
      if (auto* chunks = debris->GetComponent<engine::ParticleSystem>()) chunks->Play();
  };
  return m;
}

void BuildBoss(engine::GameObject& root) {
  // child 0 holds the figure, so the motions move it and leave the spawn point's pose alone
  engine::GameObject& figure = root.world().CreateObject("Figure", &root);
  figure.transform().SetLocalPosition({0, -4, 0});
  // a hulk of dark, scarred hide: big enough that the hall seems small around it
  const engine::Vec4 hide{0.17f, 0.08f, 0.09f, 1};
  Part(figure, "Body", engine::MeshShape::Capsule, {1.9f, 3.6f, 1.6f}, {0, 1.8f, 0}, hide)
      .GetComponent<engine::MeshRenderer>()->material().surface = engine::Surface::Skin;
  engine::GameObject& head =
      Part(figure, "Head", engine::MeshShape::Sphere, {1.1f, 1.0f, 1.1f}, {0, 4.0f, 0.25f}, {0.14f, 0.06f, 0.07f, 1});
  head.GetComponent<engine::MeshRenderer>()->material().surface = engine::Surface::Skin;
  // arms from the shoulders, hanging to the fists; the right fist holds the club along the arm
  for (float side : {-1.0f, 1.0f}) {
    engine::GameObject& shoulder = root.world().CreateObject(side < 0 ? "ShoulderLeft" : "ShoulderRight", &figure);
    shoulder.transform().SetLocalPosition({side * 1.15f, 3.4f, 0.15f});
    shoulder.transform().SetLocalRotation(engine::Euler(-15, 0, side * 8));
    Part(shoulder, "Arm", engine::MeshShape::Capsule, {0.55f, 1.4f, 0.55f}, {0, -0.6f, 0}, hide)
        .GetComponent<engine::MeshRenderer>()->material().surface = engine::Surface::Skin;
    engine::GameObject& fist = Part(shoulder, "Fist", engine::MeshShape::Sphere, {0.7f, 0.7f, 0.7f}, {0, -1.35f, 0.05f}, hide);
    fist.GetComponent<engine::MeshRenderer>()->material().surface = engine::Surface::Skin;
    if (side < 0) continue;
    engine::GameObject& club =
        Part(fist, "Club", engine::MeshShape::Box, {0.45f, 2.8f, 0.45f}, {0, -0.1f, 0}, {0.32f, 0.22f, 0.14f, 1});
    club.GetComponent<engine::MeshRenderer>()->offset = {0, -1.4f, 0};
    club.GetComponent<engine::MeshRenderer>()->material().surface = engine::Surface::Timber;
    // iron studs along the club's far end
    for (int i = 0; i < 3; ++i)
      Part(club, "Stud", engine::MeshShape::Box, {0.6f, 0.14f, 0.14f}, {0, -1.9f - 0.35f * static_cast<float>(i), 0},
           {0.45f, 0.43f, 0.42f, 1})
          .GetComponent<engine::MeshRenderer>()->material().surface = engine::Surface::Metal;
  }
  // horns curving out and up, shoulder spikes and a heavy jaw: a silhouette no avatar shares
  for (float side : {-1.0f, 1.0f}) {
    engine::GameObject& horn = Part(head, "Horn", engine::MeshShape::Capsule, {0.22f, 0.9f, 0.22f},
                                    {side * 0.5f, 0.45f, 0}, {0.75f, 0.68f, 0.55f, 1});
    horn.transform().SetLocalRotation(engine::Euler(-15, 0, -side * 40));
    engine::GameObject& tip = Part(horn, "HornTip", engine::MeshShape::Capsule, {0.14f, 0.5f, 0.14f},
                                   {side * 0.1f, 0.55f, 0}, {0.85f, 0.8f, 0.68f, 1});
    tip.transform().SetLocalRotation(engine::Euler(0, 0, side * 35));
    engine::GameObject& spike = Part(figure, "ShoulderSpike", engine::MeshShape::Capsule, {0.25f, 0.8f, 0.25f},
                                     {side * 0.85f, 3.45f, -0.1f}, {0.3f, 0.27f, 0.26f, 1});
    spike.transform().SetLocalRotation(engine::Euler(0, 0, -side * 30));
    spike.GetComponent<engine::MeshRenderer>()->material().surface = engine::Surface::Metal;
    // legs like pillars
    Part(figure, "Leg", engine::MeshShape::Capsule, {0.75f, 1.4f, 0.75f}, {side * 0.5f, 0.45f, 0}, hide * 0.8f);
  }
  Part(head, "Jaw", engine::MeshShape::Box, {0.8f, 0.3f, 0.5f}, {0, -0.42f, 0.25f}, {0.12f, 0.05f, 0.06f, 1});
  for (float x : {-0.25f, 0.25f})
    Part(head, "Tusk", engine::MeshShape::Capsule, {0.09f, 0.32f, 0.09f}, {x, -0.28f, 0.5f}, {0.9f, 0.86f, 0.74f, 1});
  // two burning red eyes under a heavy brow
  Part(head, "Brow", engine::MeshShape::Box, {0.9f, 0.16f, 0.25f}, {0, 0.2f, 0.45f}, {0.1f, 0.04f, 0.05f, 1});
  engine::GameObject& eyes = Part(head, "Eyes", engine::MeshShape::Box, {0.1f, 0.1f, 0.1f}, {0, 0.05f, 0.5f},
                                  {1, 0.23f, 0.19f, 1});
  for (float x : {-0.22f, 0.22f}) {
    auto& eye = Part(eyes, "Eye", engine::MeshShape::Sphere, {0.16f, 0.1f, 0.08f}, {x, 0, 0.02f}, {1, 0.23f, 0.19f, 1})
                    .GetComponent<engine::MeshRenderer>()
                    ->material();
    eye.emissionColor = {1.0f, 0.23f, 0.12f, 1};
    eye.EnableKeyword("_EMISSION");
    eye.halo = 4.0f;
  }
  auto& glow = eyes.GetComponent<engine::MeshRenderer>()->material();
  glow.emissionColor = {1.0f, 0.23f, 0.12f, 1};
  glow.EnableKeyword("_EMISSION");
  auto& light = eyes.AddComponent<engine::Light>();
  light.color = {1.0f, 0.25f, 0.12f};
  light.intensity = 1.8f;
  light.range = 7;

  // the blow breaks the floor: stone flies up where the club lands
  engine::GameObject& debris = root.world().CreateObject("SmashDebris", &root);
  debris.transform().SetLocalPosition({1.3f, 0.2f, 3.4f});
  auto& chunks = debris.AddComponent<engine::ParticleSystem>();
  chunks.look = engine::ParticleSystem::Look::Chunks;
  chunks.playOnAwake = false;
  chunks.duration = 1.4f;
  chunks.color = {0.5f, 0.45f, 0.42f, 1};
  chunks.size = 0.35f;
  chunks.speed = 6.0f;
  chunks.gravity = 12.0f;

  root.AddComponent<CharacterBoss>();
  auto& player = root.AddComponent<engine::TimelinePlayer>();
  engine::Timeline& t = player.timeline;
  t.AddClip(kRise, Rise());
  t.AddClip(kWindUp, WindUpAndSmash());
  t.AddClip(kSink, Sink());
  t.AddClip(kSmash, Debris());
  t.AddSignal(kScare, "Spawn");
  t.AddSignal(kWindUp, "StartSom");
  t.AddSignal(kSmash, "AttackStart");
  t.AddSignal(kFollow, "StartGame");
  t.AddSignal(kGone, "DestroyBoss");
}

}  // namespace

void AddBossContent(engine::World& world) {
  world.templates().Add({"Boss", "Untagged", BuildBoss});
}

}  // namespace content
