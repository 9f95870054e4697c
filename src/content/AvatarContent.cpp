#include <cmath>
#include <string>

#include "camera/BlobShadowScript.h"
#include "content/ContentParts.h"
#include "content/SceneParts.h"
#include "content/TrackParts.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "runner/Character.h"

namespace content {

namespace {

using engine::GameObject;
using engine::MeshShape;
using engine::Vec3;
using engine::Vec4;

// The avatars stand on a layer of their own, apart from the track's floors and objects.
constexpr int kPlayerLayer = 10;

// What makes one avatar look like itself: its colours and the one piece it carries.
struct Look {
  const char* name;
  Vec4 body, head, accent;
  enum Piece { Helmet, Bow, Axe, Spear, Sword, Beak, Ears, Hat, Skull } piece;
  float scale = 1.0f;  // a stocky barbarian, a lean archer
};

// A darker tone of a colour, as opaque as it was.
Vec4 Shade(const Vec4& c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// The part, shaded as what it is made of.
GameObject& Made(GameObject& part, engine::Surface surface) {
  part.GetComponent<engine::MeshRenderer>()->material().surface = surface;
  return part;
}

void AddPiece(GameObject& model, const Look& look) {
  const Vec4 a = look.accent;
  switch (look.piece) {
    case Look::Helmet:
      Made(Part(model, "Helmet", MeshShape::Sphere, {0.46f, 0.3f, 0.46f}, {0, 1.55f, 0}, a), engine::Surface::Metal);
      Part(model, "Plume", MeshShape::Box, {0.06f, 0.25f, 0.3f}, {0, 1.75f, -0.05f}, {0.8f, 0.1f, 0.1f, 1});
      break;
    case Look::Bow:
      Part(model, "Bow", MeshShape::Cylinder, {0.05f, 0.9f, 0.05f}, {-0.32f, 0.95f, -0.15f}, a);
      Part(model, "Hood", MeshShape::Sphere, {0.44f, 0.34f, 0.44f}, {0, 1.52f, -0.03f}, a);
      // a quiver across the back, its arrows' fletching over the shoulder
      Part(model, "Quiver", MeshShape::Cylinder, {0.14f, 0.55f, 0.14f}, {0.12f, 1.05f, -0.24f}, {0.4f, 0.26f, 0.14f, 1})
          .transform()
          .localRotation = engine::Euler(0, 0, -20);
      Part(model, "Fletching", MeshShape::Box, {0.12f, 0.12f, 0.04f}, {0.22f, 1.38f, -0.24f}, {0.9f, 0.88f, 0.8f, 1});
      break;
    case Look::Axe:
      Part(model, "Axe", MeshShape::Box, {0.08f, 0.7f, 0.08f}, {0.35f, 0.9f, 0.1f}, {0.4f, 0.25f, 0.1f, 1});
      // a horned helm: the barbarian's outline from afar
      Made(Part(model, "Helm", MeshShape::Sphere, {0.4f, 0.22f, 0.4f}, {0, 1.58f, 0}, {0.45f, 0.43f, 0.42f, 1}),
           engine::Surface::Metal);
      for (float side : {-1.0f, 1.0f})
        Part(model, "Horn", MeshShape::Capsule, {0.08f, 0.32f, 0.08f}, {side * 0.24f, 1.68f, 0}, {0.92f, 0.88f, 0.75f, 1})
            .transform()
            .localRotation = engine::Euler(0, 0, -side * 45);
      Made(Part(model, "AxeHead", MeshShape::Box, {0.05f, 0.25f, 0.3f}, {0.35f, 1.2f, 0.18f}, a), engine::Surface::Metal);
      break;
    case Look::Spear:
      Made(Part(model, "Spear", MeshShape::Cylinder, {0.04f, 1.6f, 0.04f}, {0.32f, 1.0f, 0.05f}, a), engine::Surface::Metal);
      Part(model, "Braid", MeshShape::Capsule, {0.1f, 0.5f, 0.1f}, {0, 1.25f, -0.22f}, {0.9f, 0.7f, 0.2f, 1});
      break;
    case Look::Sword:
      Made(Part(model, "Sword", MeshShape::Box, {0.06f, 0.8f, 0.02f}, {0.34f, 0.95f, 0.15f}, a), engine::Surface::Metal);
      Made(Part(model, "Shield", MeshShape::Cylinder, {0.46f, 0.06f, 0.46f}, {-0.33f, 0.95f, 0.02f}, Shade(a, 0.7f)),
           engine::Surface::Metal)
          .transform()
          .localRotation = engine::Euler(0, 0, 90);  // upright on the left arm, facing out
      Part(model, "ShieldBoss", MeshShape::Sphere, {0.12f, 0.12f, 0.12f}, {-0.37f, 0.95f, 0.02f}, {0.85f, 0.7f, 0.25f, 1})
          .GetComponent<engine::MeshRenderer>()
          ->material()
          .surface = engine::Surface::Gold;
      break;
    case Look::Beak:
      Part(model, "Beak", MeshShape::Box, {0.22f, 0.08f, 0.2f}, {0, 1.38f, 0.24f}, {1, 0.6f, 0.05f, 1});
      Made(Part(model, "Helmet", MeshShape::Sphere, {0.44f, 0.22f, 0.44f}, {0, 1.6f, 0}, a), engine::Surface::Metal);
      break;
    case Look::Ears:
      Part(model, "EarLeft", MeshShape::Sphere, {0.14f, 0.14f, 0.08f}, {-0.17f, 1.68f, 0}, look.head);
      Part(model, "EarRight", MeshShape::Sphere, {0.14f, 0.14f, 0.08f}, {0.17f, 1.68f, 0}, look.head);
      Part(model, "Bow", MeshShape::Cylinder, {0.05f, 0.9f, 0.05f}, {-0.34f, 0.95f, -0.15f}, a);
      break;
    case Look::Hat:
      Part(model, "Hat", MeshShape::Cylinder, {0.2f, 0.5f, 0.2f}, {0, 1.85f, 0}, a);
      Part(model, "HatBrim", MeshShape::Cylinder, {0.5f, 0.03f, 0.5f}, {0, 1.62f, 0}, a);
      Part(model, "Staff", MeshShape::Cylinder, {0.04f, 1.4f, 0.04f}, {0.34f, 0.9f, 0.1f}, {0.5f, 0.3f, 0.1f, 1});
      {
        // the staff's orb glows; long ears hang under the hat
        auto& orb = Part(model, "Orb", MeshShape::Sphere, {0.14f, 0.14f, 0.14f}, {0.34f, 1.65f, 0.1f}, {0.6f, 0.5f, 1.0f, 1})
                        .GetComponent<engine::MeshRenderer>()
                        ->material();
        orb.surface = engine::Surface::Gem;
        orb.emissionColor = {0.45f, 0.35f, 1.0f, 1};
        orb.EnableKeyword("_EMISSION");
        orb.halo = 3.0f;
        for (float side : {-1.0f, 1.0f})
          Part(model, "Ear", MeshShape::Capsule, {0.09f, 0.3f, 0.06f}, {side * 0.2f, 1.38f, -0.02f}, Shade(look.head, 0.75f))
              .transform()
              .localRotation = engine::Euler(0, 0, side * 15);
      }
      break;
    case Look::Skull:
      Part(model, "Jaw", MeshShape::Box, {0.24f, 0.08f, 0.2f}, {0, 1.3f, 0.05f}, Shade(look.head, 0.8f));
      Part(model, "Ribs", MeshShape::Box, {0.4f, 0.35f, 0.05f}, {0, 1.05f, 0.17f}, look.head);
      break;
  }
}

// The figure's own size under a squash or stretch, which keeps its volume.
float BaseScale(const engine::Transform& m) { return std::cbrt(m.localScale.x * m.localScale.y * m.localScale.z); }

// The motions of every avatar, played on its model so the body's own position is left to the
// runner. Each is a short pose curve over time.
engine::AnimatorController Motions() {
  using engine::Motion;
  auto pose = [](float duration, bool loop, auto f) {
    Motion m;
    m.duration = duration;
    m.loop = loop;
    m.apply = [f](GameObject& root, float t) {
      if (GameObject* model = root.FindChild("Model")) f(model->transform(), t);
    };
    return m;
  };
  constexpr float kPi = 3.14159265f;
  engine::AnimatorController c;
  c.AddState("Idle", pose(2, true, [=](engine::Transform& m, float t) {
    m.localPosition = {0, 0.02f * std::sin(t * kPi), 0};
    m.localRotation = engine::Identity();
  }));
  c.AddState("Run", pose(0.5f, true, [=](engine::Transform& m, float t) {
    m.localScale = engine::Vec3{BaseScale(m)};
    m.localPosition = {0, 0.08f * std::fabs(std::sin(t * 2 * kPi)), 0};
    m.localRotation = engine::Euler(8, 0, 4 * std::sin(t * 4 * kPi));
  }));
  c.AddState("Jump", pose(0.6f, false, [=](engine::Transform& m, float t) {
    m.localPosition = {0, 0, 0};
    m.localRotation = engine::Euler(-25 * std::sin(t / 0.6f * kPi), 0, 0);  // tucks and opens
    // stretched as it leaves the ground, squashed as it lands, itself again in between
    const float stretch = 0.22f * std::exp(-t * 14.0f) - 0.2f * std::exp(-std::pow((t - 0.56f) * 16.0f, 2.0f));
    const float wide = 1.0f / std::sqrt(1.0f + stretch);
    const float base = BaseScale(m);
    m.localScale = engine::Vec3{base * wide, base * (1.0f + stretch), base * wide};
  }));
  c.AddState("Left", pose(0.25f, false, [=](engine::Transform& m, float t) {
    m.localRotation = engine::Euler(0, 0, 15 * std::sin(t / 0.25f * kPi));
  }));
  c.AddState("Right", pose(0.25f, false, [=](engine::Transform& m, float t) {
    m.localRotation = engine::Euler(0, 0, -15 * std::sin(t / 0.25f * kPi));
  }));
  c.AddState("Scare", pose(1.2f, false, [=](engine::Transform& m, float t) {
    m.localPosition = {0.03f * std::sin(t * 40), 0, -0.2f * std::min(t * 4, 1.0f)};  // backs off, trembling
    m.localRotation = engine::Euler(-12, 0, 0);
  }));
  c.AddState("DeadCollision", pose(0.5f, false, [=](engine::Transform& m, float t) {
    m.localRotation = engine::Euler(-90 * std::min(t / 0.5f, 1.0f), 0, 0);  // falls on its back
    m.localPosition = {0, 0.2f * std::min(t / 0.5f, 1.0f), 0};
  }));
  c.AddState("DeadTrap", pose(1.5f, false, [=](engine::Transform& m, float t) {
    m.localRotation = engine::Euler(0, 360 * t, 0);  // spins down
    m.localPosition = {0, -0.8f * std::min(t / 1.5f, 1.0f), 0};
  }));
  c.AddState("Restart", pose(2, false, [=](engine::Transform& m, float t) {
    m.localRotation = engine::Euler(0, 0, 0);
    m.localPosition = {0, 0.3f * std::sin(std::min(t, 1.0f) * kPi), 0};  // springs back up
  }));
  // deaths first: one transition a frame, so they win over anything set with them
  c.OnTrigger("", "deadCollision", "DeadCollision").OnTrigger("", "deadTrap", "DeadTrap");
  c.OnTrigger("", "restart", "Restart").OnTrigger("", "scare", "Scare");
  c.OnTrigger("", "jump", "Jump").OnTrigger("", "left", "Left").OnTrigger("", "right", "Right");
  c.OnBool("Idle", "run", true, "Run").OnBool("Run", "run", false, "Idle");
  c.AtEnd("Jump", "Run").AtEnd("Left", "Run").AtEnd("Right", "Run").AtEnd("Scare", "Idle").AtEnd("Restart", "Idle");
  c.AddBool("isGround");
  return c;
}

void BuildAvatar(engine::World& world, GameObject& root, const Look& look) {
  root.layer = kPlayerLayer;
  // the body stands on the avatar's feet; the runner's casts start inside it and so never see it
  auto& body = root.AddComponent<engine::CharacterController>(0.35f, 1.6f, Vec3{0, 0.8f, 0});

  GameObject& model = world.CreateObject("Model", &root);
  model.transform().localScale = Vec3{look.scale};
  Made(Part(model, "Body", MeshShape::Capsule, {0.5f, 1.0f, 0.4f}, {0, 0.85f, 0}, look.body), engine::Surface::Cloth);
  Made(Part(model, "Head", MeshShape::Sphere, {0.36f, 0.36f, 0.36f}, {0, 1.45f, 0}, look.head), engine::Surface::Skin);
  Made(Part(model, "LegLeft", MeshShape::Capsule, {0.16f, 0.5f, 0.16f}, {-0.12f, 0.25f, 0}, Shade(look.body, 0.7f)),
       engine::Surface::Cloth);
  Made(Part(model, "LegRight", MeshShape::Capsule, {0.16f, 0.5f, 0.16f}, {0.12f, 0.25f, 0}, Shade(look.body, 0.7f)),
       engine::Surface::Cloth);
  // a belt of the accent colour ties each figure's palette together
  Made(Part(model, "Belt", MeshShape::Cylinder, {0.52f, 0.08f, 0.42f}, {0, 0.62f, 0}, Shade(look.accent, 0.8f)),
       engine::Surface::Metal);
  // eyes: two dark dots that say which way the figure faces
  for (float x : {-0.07f, 0.07f})
    Part(model, "Eye", MeshShape::Sphere, {0.05f, 0.06f, 0.03f}, {x, 1.48f, 0.17f}, {0.06f, 0.05f, 0.05f, 1});
  AddPiece(model, look);

  GameObject& feet = world.CreateObject("GroundCheck", &root);
  feet.transform().localPosition = {0, 0.1f, 0};
  GameObject& front = world.CreateObject("ObjectCheck", &root);
  front.transform().localPosition = {0, 0.5f, 0};

  GameObject& dustObject = world.CreateObject("Dust", &root);
  auto& dust = dustObject.AddComponent<engine::ParticleSystem>();
  dust.loop = true;
  dust.playOnAwake = false;
  dust.color = {0.55f, 0.5f, 0.42f, 0.6f};
  dust.rate = 30;
  dust.look = engine::ParticleSystem::Look::Puffs;
  dust.size = 0.12f;

  // the speed boost's streaks, one from each shoulder, in the avatar's accent warmed to a glow
  GameObject& trailObject = world.CreateObject("Trail", &root);
  trailObject.transform().localPosition = {0, 1.0f, -0.15f};
  for (float side : {-1.0f, 1.0f}) {
    GameObject& streak = world.CreateObject("Streak", &trailObject);
    streak.transform().localPosition = {side * 0.32f, 0, 0};
    auto& trail = streak.AddComponent<engine::TrailRenderer>();
    trail.color = Vec4{look.accent.r * 0.45f + 0.5f, look.accent.g * 0.45f + 0.3f, look.accent.b * 0.45f + 0.08f, 0.75f};
    trail.time = 0.4f;
    trail.startWidth = 0.16f;
  }
  trailObject.SetActive(false);

  GameObject& shieldObject = Made(Part(root, "Shield", MeshShape::Sphere, {2.0f, 2.0f, 2.0f}, {0, 0.85f, 0},
                                       {0.3f, 0.7f, 1.0f, 0.45f}),
                                  engine::Surface::Bubble);
  shieldObject.SetActive(false);

  // a dark blot on the floor under the avatar, laid from just above its feet so that it stays
  // under a jump and leaves when there is no floor below
  GameObject& blot = world.CreateObject("BlobShadow", &root);
  auto& blotLook = blot.AddComponent<engine::MeshRenderer>();
  blotLook.shape = MeshShape::Plane;
  blotLook.size = {0.9f, 0, 0.9f};
  blotLook.material().color = {0, 0, 0, 0.6f};
  blotLook.material().surface = engine::Surface::Shadow;
  GameObject& caster = world.CreateObject("ShadowCaster", &root);
  caster.transform().localPosition = {0, 0.5f, 0};
  auto& shadow = caster.AddComponent<BlobShadowScript>();
  shadow._parent = &blot;
  shadow._layerMask = 1 << kLayerGround;

  auto& anim = root.AddComponent<engine::Animator>();
  anim.SetController(Motions());

  auto& c = root.AddComponent<Character>();
  // a lane is 1.5 wide; a jump rises 1.6 over 5 units of track, clearing waist-high obstacles
  c.laneDistance = kLaneWidth;
  c.jumpHeight = 1.6f;
  c.jumpCurve = engine::AnimationCurve({{0, 0, 3.2f, 3.2f}, {0.45f, 1, 0, 0}, {1, 0, -2.6f, -2.6f}});
  c.layerGround = 1 << kLayerGround;
  c.layerObjects = 1 << kLayerObjects;
  c.groundCheck = &feet.transform();
  c.objectCheck = &front.transform();
  c.particle = &dust;
  c.anim = &anim;
  c.controller = &body;
  c.shield = &shieldObject;
  c.trail = &trailObject;
}

}  // namespace

void AddAvatarContent(engine::World& world) {
  static const Look looks[] = {
      {"Knight", {0.55f, 0.58f, 0.65f, 1}, {0.9f, 0.75f, 0.6f, 1}, {0.75f, 0.78f, 0.85f, 1}, Look::Helmet},
      {"Archer", {0.2f, 0.45f, 0.2f, 1}, {0.9f, 0.75f, 0.6f, 1}, {0.35f, 0.6f, 0.25f, 1}, Look::Bow, 0.95f},
      {"Barbarian", {0.5f, 0.3f, 0.15f, 1}, {0.85f, 0.65f, 0.5f, 1}, {0.6f, 0.6f, 0.62f, 1}, Look::Axe, 1.1f},
      {"Amazona", {0.6f, 0.2f, 0.3f, 1}, {0.8f, 0.6f, 0.45f, 1}, {0.85f, 0.7f, 0.2f, 1}, Look::Spear},
      {"Warrior", {0.35f, 0.15f, 0.1f, 1}, {0.85f, 0.7f, 0.55f, 1}, {0.8f, 0.8f, 0.85f, 1}, Look::Sword, 1.05f},
      {"KnightDuck", {0.95f, 0.95f, 0.9f, 1}, {1.0f, 1.0f, 0.95f, 1}, {0.7f, 0.72f, 0.8f, 1}, Look::Beak, 0.9f},
      {"ArcherBear", {0.45f, 0.3f, 0.18f, 1}, {0.5f, 0.34f, 0.2f, 1}, {0.3f, 0.55f, 0.25f, 1}, Look::Ears, 1.05f},
      {"WizardDog", {0.3f, 0.2f, 0.6f, 1}, {0.75f, 0.6f, 0.4f, 1}, {0.25f, 0.15f, 0.55f, 1}, Look::Hat},
      {"skeleton", {0.85f, 0.85f, 0.8f, 1}, {0.92f, 0.92f, 0.88f, 1}, {0.4f, 0.4f, 0.4f, 1}, Look::Skull, 0.95f},
  };
  for (const Look& look : looks)
    world.templates().Add({look.name, "Player", [&look](GameObject& root) { BuildAvatar(root.world(), root, look); }});
}

}  // namespace content
