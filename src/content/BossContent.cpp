#include "content/BossContent.h"

#include <algorithm>
#include <cmath>

#include "content/ContentParts.h"
#include "enemies/CharacterBoss.h"
#include "engine/anim/TimelinePlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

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
    boss.GetChild(0).transform().localPosition.y = -4.0f + 4.0f * Smooth(s / kRiseLength);
  };
  return m;
}

engine::Motion WindUpAndSmash() {
  engine::Motion m;
  m.duration = kSmash - kWindUp + 0.25f;
  m.apply = [](engine::GameObject& boss, float s) {
    engine::GameObject& club = boss.GetChild(0).GetChild(2);
    const float up = kWindUpLength;
    const float down = kSmash - kWindUp;
    float angle;  // degrees the club is raised back
    if (s < up) angle = -110.0f * Smooth(s / up);
    else if (s < down) angle = -110.0f;
    else angle = -110.0f + 200.0f * Smooth((s - down) / 0.1f);  // the fast blow, onto the floor
    club.transform().localRotation = engine::Euler(angle, 0, 0);
  };
  return m;
}

engine::Motion Sink() {
  engine::Motion m;
  m.duration = kSinkLength;
  m.apply = [](engine::GameObject& boss, float s) {
    if (s <= 0) return;  // before its span the rise's last pose stands
    boss.GetChild(0).transform().localPosition.y = -5.0f * Smooth(s / kSinkLength);
  };
  return m;
}

void BuildBoss(engine::GameObject& root) {
  // child 0 holds the figure, so the motions move it and leave the spawn point's pose alone
  engine::GameObject& figure = root.world().CreateObject("Figure", &root);
  figure.transform().localPosition = {0, -4, 0};
  Part(figure, "Body", engine::MeshShape::Capsule, {1.8f, 3.6f, 1.8f}, {0, 1.8f, 0}, {0.32f, 0.08f, 0.1f, 1});
  engine::GameObject& head =
      Part(figure, "Head", engine::MeshShape::Sphere, {1.1f, 1.1f, 1.1f}, {0, 4.0f, 0.1f}, {0.25f, 0.06f, 0.08f, 1});
  engine::GameObject& club =
      Part(figure, "Club", engine::MeshShape::Box, {0.4f, 0.4f, 2.8f}, {1.3f, 2.6f, 0.6f}, {0.3f, 0.26f, 0.22f, 1});
  club.GetComponent<engine::MeshRenderer>()->offset = {0, 0, 1.4f};
  engine::GameObject& eyes =
      Part(head, "Eyes", engine::MeshShape::Box, {0.7f, 0.12f, 0.1f}, {0, 0.1f, 0.52f}, {1, 0.4f, 0.1f, 1});
  auto& glow = eyes.GetComponent<engine::MeshRenderer>()->material();
  glow.emissionColor = {1.0f, 0.35f, 0.05f, 1};
  glow.EnableKeyword("_EMISSION");
  auto& light = eyes.AddComponent<engine::Light>();
  light.color = {1.0f, 0.4f, 0.1f};
  light.intensity = 1.2f;
  light.range = 6;

  root.AddComponent<CharacterBoss>();
  auto& player = root.AddComponent<engine::TimelinePlayer>();
  engine::Timeline& t = player.timeline;
  t.AddClip(kRise, Rise());
  t.AddClip(kWindUp, WindUpAndSmash());
  t.AddClip(kSink, Sink());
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
