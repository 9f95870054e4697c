#include <cmath>
#include <string>
#include <vector>

#include "camera/BlobShadowScript.h"
#include "content/ContentParts.h"
#include "content/FigureParts.h"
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
#include "runner/GhostRunner.h"
#include "runner/RunnerPose.h"

namespace content {

namespace {

using engine::GameObject;
using engine::MeshShape;
using engine::Vec3;
using engine::Vec4;

// The avatars stand on a layer of their own, apart from the track's floors and objects.
constexpr int kPlayerLayer = 10;

// What makes one avatar look like itself: its build and colours, and what it wears and carries.
struct Look {
  const char* name;
  Vec4 body, head, accent;
  enum Piece { Helmet, Bow, Axe, Spear, Sword, Beak, Ears, Hat, Skull } piece;
  float scale = 1.0f;  // a stocky barbarian, a lean archer
  float width = 1.0f;  // how broad the torso and limbs are
};

// A darker tone of a colour, as opaque as it was.
Vec4 Shade(const Vec4& c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// The part, shaded as what it is made of.
GameObject& Made(GameObject& part, engine::Surface surface) {
  part.GetComponent<engine::MeshRenderer>()->material().surface = surface;
  return part;
}

GameObject& Turned(GameObject& part, float x, float y, float z) {
  part.transform().SetLocalRotation(engine::Euler(x, y, z));
  return part;
}

// A rod or cylinder laid along the holder's forward axis, as a held haft points.
GameObject& Lengthwise(GameObject& part) { return Turned(part, 90, 0, 0); }

// Where the pieces of a look hang, and the ones that sway.
struct Dressing {
  Figure& f;
  std::vector<RunnerPose::Sway>& sways;

  GameObject& Head() { return *f.head; }
  GameObject& Chest() { return *f.chest; }
  GameObject& Hand(int side) { return *f.hand[side]; }
  // a pivot that sways, streaming back by `trail` degrees at a full run
  GameObject& Swaying(GameObject& parent, const char* name, const Vec3& at, float trail) {
    GameObject& pivot = parent.world().CreateObject(name, &parent);
    pivot.transform().SetLocalPosition(at);
    sways.push_back({&pivot.transform(), trail});
    return pivot;
  }
};

constexpr int kLeft = 0, kRight = 1;

// A blade held out of the right hand: upright as the runner's forearm comes up.
void Sword(Dressing& d, const Vec4& steel, float length) {
  GameObject& grip = d.Hand(kRight);
  Lengthwise(Part(grip, "Hilt", MeshShape::Cylinder, {0.05f, 0.16f, 0.05f}, {0, 0, 0.02f}, {0.35f, 0.22f, 0.1f, 1}));
  Made(Part(grip, "Guard", MeshShape::Box, {0.24f, 0.05f, 0.05f}, {0, 0, 0.1f}, {0.85f, 0.7f, 0.25f, 1}),
       engine::Surface::Gold);
  Made(Part(grip, "Sword", MeshShape::Box, {0.07f, 0.025f, length}, {0, 0, 0.12f + length / 2}, steel),
       engine::Surface::Metal);
}

// A bow in the left hand, string towards the body, with a quiver of arrows across the back.
void Bow(Dressing& d, const Vec4& wood) {
  GameObject& hand = d.Hand(kLeft);
  for (float end : {-1.0f, 1.0f})
    Turned(Part(hand, "Bow", MeshShape::Capsule, {0.06f, 0.5f, 0.06f}, {0, end * 0.22f, 0.07f}, wood), end * 22, 0, 0);
  Part(hand, "BowString", MeshShape::Cylinder, {0.012f, 0.86f, 0.012f}, {0, 0, -0.04f}, {0.9f, 0.88f, 0.8f, 1});
  Turned(Part(d.Chest(), "Quiver", MeshShape::Cylinder, {0.14f, 0.55f, 0.14f}, {0.1f, 0.36f, -0.22f},
              {0.4f, 0.26f, 0.14f, 1}),
         0, 0, -20);
  Part(d.Chest(), "Fletching", MeshShape::Box, {0.14f, 0.13f, 0.05f}, {0.2f, 0.66f, -0.22f}, {0.95f, 0.92f, 0.85f, 1});
}

void AddPiece(Dressing& d, const Look& look) {
  const Vec4 a = look.accent;
  switch (look.piece) {
    case Look::Helmet: {
      // a steel helm with a red plume and a red cape: the knight from afar
      Made(Part(d.Head(), "Helmet", MeshShape::Sphere, {0.42f, 0.34f, 0.42f}, {0, 0.22f, 0}, a), engine::Surface::Metal);
      Made(Part(d.Head(), "Visor", MeshShape::Box, {0.3f, 0.05f, 0.06f}, {0, 0.15f, 0.19f}, Shade(a, 0.6f)),
           engine::Surface::Metal);
      GameObject& plume = d.Swaying(d.Head(), "Plume", {0, 0.38f, -0.02f}, -28);
      Part(plume, "Crest", MeshShape::Box, {0.07f, 0.2f, 0.36f}, {0, 0.08f, -0.1f}, {0.9f, 0.12f, 0.1f, 1});
      GameObject& cape = d.Swaying(d.Chest(), "Cape", {0, 0.58f, -0.17f}, 40);
      Part(cape, "CapeCloth", MeshShape::Box, {0.44f, 0.72f, 0.04f}, {0, -0.36f, -0.02f}, {1.0f, 0.3f, 0.2f, 1});
      Sword(d, {0.85f, 0.87f, 0.92f, 1}, 0.7f);
      break;
    }
    case Look::Bow: {
      Part(d.Head(), "Hood", MeshShape::Sphere, {0.42f, 0.4f, 0.42f}, {0, 0.19f, -0.03f}, a);
      GameObject& tail = d.Swaying(d.Head(), "HoodTail", {0, 0.28f, -0.18f}, 32);
      Turned(Part(tail, "HoodPoint", MeshShape::Capsule, {0.13f, 0.34f, 0.1f}, {0, -0.14f, -0.02f}, a), 25, 0, 0);
      Bow(d, {0.45f, 0.28f, 0.12f, 1});
      break;
    }
    case Look::Axe: {
      // a horned helm and a great axe: the barbarian's outline
      Made(Part(d.Head(), "Helm", MeshShape::Sphere, {0.4f, 0.24f, 0.4f}, {0, 0.26f, 0}, {0.45f, 0.43f, 0.42f, 1}),
           engine::Surface::Metal);
      for (float side : {-1.0f, 1.0f})
        Turned(Part(d.Head(), "Horn", MeshShape::Capsule, {0.08f, 0.34f, 0.08f}, {side * 0.25f, 0.36f, 0},
                    {0.95f, 0.9f, 0.78f, 1}),
               0, 0, -side * 45);
      GameObject& grip = d.Hand(kRight);
      Lengthwise(Part(grip, "Axe", MeshShape::Cylinder, {0.06f, 0.95f, 0.06f}, {0, 0, 0.3f}, {0.4f, 0.25f, 0.1f, 1}));
      Made(Part(grip, "AxeHead", MeshShape::Box, {0.05f, 0.34f, 0.26f}, {0, 0.15f, 0.66f}, a), engine::Surface::Metal);
      for (int side = 0; side < 2; ++side)
        Part(*d.f.shoulder[side], "Fur", MeshShape::Sphere, {0.24f, 0.16f, 0.24f}, {0, 0.02f, 0}, {0.55f, 0.42f, 0.3f, 1});
      break;
    }
    case Look::Spear: {
      GameObject& grip = d.Hand(kRight);
      Lengthwise(Part(grip, "Spear", MeshShape::Cylinder, {0.04f, 1.7f, 0.04f}, {0, 0, 0.35f}, {0.45f, 0.3f, 0.15f, 1}));
      Made(Part(grip, "SpearTip", MeshShape::Box, {0.09f, 0.03f, 0.22f}, {0, 0, 1.28f}, a), engine::Surface::Metal);
      Made(Part(d.Head(), "Band", MeshShape::Cylinder, {0.38f, 0.05f, 0.38f}, {0, 0.24f, 0}, a), engine::Surface::Gold);
      GameObject& braid = d.Swaying(d.Head(), "Braid", {0, 0.22f, -0.16f}, 35);
      Part(braid, "BraidHair", MeshShape::Capsule, {0.1f, 0.5f, 0.1f}, {0, -0.22f, -0.03f}, {0.9f, 0.7f, 0.2f, 1});
      break;
    }
    case Look::Sword: {
      // a round shield on the left arm, a broad sword, a red headband whose ends fly
      Made(Turned(Part(*d.f.elbow[kLeft], "Shield", MeshShape::Cylinder, {0.5f, 0.06f, 0.5f}, {-0.11f, -0.12f, 0.04f},
                       Shade(a, 0.75f)),
                  0, 0, 90),
           engine::Surface::Metal);
      Made(Part(*d.f.elbow[kLeft], "ShieldBoss", MeshShape::Sphere, {0.12f, 0.12f, 0.12f}, {-0.15f, -0.12f, 0.04f},
                {0.85f, 0.7f, 0.25f, 1}),
           engine::Surface::Gold);
      Sword(d, a, 0.8f);
      Part(d.Head(), "Headband", MeshShape::Cylinder, {0.38f, 0.06f, 0.38f}, {0, 0.22f, 0}, {0.8f, 0.15f, 0.1f, 1});
      GameObject& ends = d.Swaying(d.Head(), "BandEnds", {0, 0.22f, -0.18f}, 45);
      Part(ends, "BandEnd", MeshShape::Box, {0.1f, 0.28f, 0.03f}, {0, -0.13f, 0}, {0.8f, 0.15f, 0.1f, 1});
      break;
    }
    case Look::Beak: {
      Part(d.Head(), "Beak", MeshShape::Box, {0.22f, 0.08f, 0.2f}, {0, 0.1f, 0.22f}, {1, 0.6f, 0.05f, 1});
      Made(Part(d.Head(), "Helmet", MeshShape::Sphere, {0.42f, 0.22f, 0.42f}, {0, 0.27f, 0}, a), engine::Surface::Metal);
      GameObject& tail = d.Swaying(*d.f.hips, "Tail", {0, 0.1f, -0.15f}, 20);
      Turned(Part(tail, "TailFeathers", MeshShape::Box, {0.3f, 0.06f, 0.25f}, {0, 0.04f, -0.1f}, look.body), -25, 0, 0);
      GameObject& grip = d.Hand(kRight);
      Lengthwise(Part(grip, "Mace", MeshShape::Cylinder, {0.05f, 0.45f, 0.05f}, {0, 0, 0.18f}, {0.45f, 0.3f, 0.15f, 1}));
      Made(Part(grip, "MaceHead", MeshShape::Sphere, {0.17f, 0.17f, 0.17f}, {0, 0, 0.42f}, a), engine::Surface::Metal);
      break;
    }
    case Look::Ears: {
      for (float side : {-1.0f, 1.0f})
        Part(d.Head(), "Ear", MeshShape::Sphere, {0.14f, 0.14f, 0.08f}, {side * 0.16f, 0.34f, 0}, look.head);
      Part(d.Head(), "Snout", MeshShape::Sphere, {0.16f, 0.12f, 0.14f}, {0, 0.11f, 0.17f}, Shade(look.head, 1.4f));
      Bow(d, {0.3f, 0.55f, 0.25f, 1});
      break;
    }
    case Look::Hat: {
      // a tall pointed hat whose tip nods, long ears, and a staff with a glowing orb
      Part(d.Head(), "HatBrim", MeshShape::Cylinder, {0.5f, 0.03f, 0.5f}, {0, 0.3f, 0}, a);
      Part(d.Head(), "Hat", MeshShape::Cylinder, {0.26f, 0.3f, 0.26f}, {0, 0.45f, 0}, a);
      GameObject& tip = d.Swaying(d.Head(), "HatTip", {0, 0.58f, 0}, -22);
      Turned(Part(tip, "HatPoint", MeshShape::Capsule, {0.14f, 0.34f, 0.14f}, {0, 0.14f, -0.02f}, a), -12, 0, 0);
      for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -1.0f : 1.0f;
        GameObject& ear = d.Swaying(d.Head(), side == 0 ? "EarLeft" : "EarRight", {x * 0.19f, 0.22f, -0.02f}, 30);
        Turned(Part(ear, "Ear", MeshShape::Capsule, {0.09f, 0.3f, 0.06f}, {0, -0.13f, 0}, Shade(look.head, 0.75f)), 0, 0,
               x * 12);
      }
      GameObject& grip = d.Hand(kRight);
      Lengthwise(Part(grip, "Staff", MeshShape::Cylinder, {0.045f, 1.3f, 0.045f}, {0, 0, 0.3f}, {0.5f, 0.3f, 0.1f, 1}));
      auto& orb = Part(grip, "Orb", MeshShape::Sphere, {0.15f, 0.15f, 0.15f}, {0, 0, 1.0f}, {0.6f, 0.5f, 1.0f, 1})
                      .GetComponent<engine::MeshRenderer>()
                      ->material();
      orb.surface = engine::Surface::Gem;
      orb.emissionColor = {0.45f, 0.35f, 1.0f, 1};
      orb.EnableKeyword("_EMISSION");
      orb.halo = 3.0f;
      break;
    }
    case Look::Skull: {
      Part(d.Head(), "Jaw", MeshShape::Box, {0.24f, 0.08f, 0.2f}, {0, 0.02f, 0.06f}, Shade(look.head, 0.8f));
      for (int rib = 0; rib < 3; ++rib)
        Part(d.Chest(), "Rib", MeshShape::Box, {0.42f, 0.05f, 0.06f}, {0, 0.24f + 0.1f * static_cast<float>(rib), 0.14f},
             look.head);
      GameObject& grip = d.Hand(kRight);
      Lengthwise(Part(grip, "Club", MeshShape::Capsule, {0.08f, 0.55f, 0.08f}, {0, 0, 0.24f}, look.head));
      Part(grip, "ClubKnob", MeshShape::Sphere, {0.16f, 0.16f, 0.16f}, {0, 0, 0.52f}, look.head);
      break;
    }
  }
}

// The avatars' states, which the figure's pose reads: the runner sets the parameters, the
// machine says what is being played and for how long.
engine::AnimatorController Motions() {
  engine::AnimatorController c;
  for (const char* state : {"Idle", "Run", "Jump", "Left", "Right", "Scare", "DeadCollision", "DeadTrap", "Restart"})
    c.AddState(state);
  const auto length = [&c](const char* state, float seconds) {
    c.states[static_cast<size_t>(c.StateIndex(state))].motion.duration = seconds;
  };
  length("Jump", 0.6f);
  length("Left", 0.25f);
  length("Right", 0.25f);
  length("Scare", 1.2f);
  length("DeadCollision", 0.5f);
  length("DeadTrap", 1.5f);
  length("Restart", 2);
  // deaths first: one transition a frame, so they win over anything set with them
  c.OnTrigger("", "deadCollision", "DeadCollision").OnTrigger("", "deadTrap", "DeadTrap");
  c.OnTrigger("", "restart", "Restart").OnTrigger("", "scare", "Scare");
  c.OnTrigger("", "jump", "Jump").OnTrigger("", "left", "Left").OnTrigger("", "right", "Right");
  c.OnBool("Idle", "run", true, "Run").OnBool("Run", "run", false, "Idle");
  c.AtEnd("Jump", "Run").AtEnd("Left", "Run").AtEnd("Right", "Run").AtEnd("Scare", "Idle").AtEnd("Restart", "Idle");
  c.AddBool("isGround");
  return c;
}

// How a figure is finished: as the avatar itself, each part shaded as what it is made of, or as
// the daily run's ghost of it, pale and see-through with a cool glow.
enum class Finish { Avatar, Ghost };

// An avatar's figure as its look makes it, under a "Model" of `root`.
struct Dressed {
  GameObject* model = nullptr;
  Figure figure;
  std::vector<RunnerPose::Sway> sways;
};

// The one recipe of each avatar's figure, the runner's and its ghost's: the build and colours
// of its look, its belt, and what it wears and carries, finished as asked.
Dressed BuildLook(engine::World& world, GameObject& root, const Look& look, Finish finish) {
  Dressed out;
  GameObject& model = world.CreateObject("Model", &root);
  out.model = &model;
  model.transform().SetLocalScale(Vec3{look.scale});
  Build build;
  build.body = look.body;
  build.skin = look.head;
  build.limbs = Shade(look.body, 0.86f);
  build.feet = look.piece == Look::Beak ? Vec4{1, 0.6f, 0.05f, 1} : Vec4{0.22f, 0.15f, 0.1f, 1};
  build.width = look.width;
  if (look.piece == Look::Skull) build.limbs = look.head, build.skinSurface = engine::Surface::Plain;
  out.figure = BuildFigure(model, build);
  // a belt of the accent colour ties each figure's palette together
  Made(Part(*out.figure.hips, "Belt", MeshShape::Cylinder, {0.48f * look.width, 0.08f, 0.34f * look.width}, {0, 0.08f, 0},
            Shade(look.accent, 0.8f)),
       engine::Surface::Metal);
  Dressing dressing{out.figure, out.sways};
  AddPiece(dressing, look);
  std::vector<engine::MeshRenderer*> parts;
  model.GetComponentsInChildren(parts, true);
  for (engine::MeshRenderer* part : parts) {
    engine::Material& m = part->material();
    if (finish == Finish::Avatar) {
      // what is not metal, gold or a gem is shaded as cloth and skin are, in the figure's own
      // light; the eyes stay dark
      if (m.surface == engine::Surface::Plain && part->gameObject().name != "Eye") m.surface = engine::Surface::Cloth;
      continue;
    }
    // the avatar's own colours washed towards a pale cyan, and let through
    const Vec4 wash{0.55f, 0.9f, 1.0f, 1};
    m.color = Vec4{m.color.r * 0.25f + wash.r * 0.75f, m.color.g * 0.25f + wash.g * 0.75f,
                   m.color.b * 0.25f + wash.b * 0.75f, 0.55f};
    m.emissionColor = {0.3f, 0.62f, 0.8f, 1};
    // lit at its edges as the shield's bubble is, so it reads as a spirit and not a second runner
    m.surface = engine::Surface::Bubble;
  }
  return out;
}

// The pose's hold on a dressed figure's joints and swaying pieces.
void Joints(RunnerPose& pose, Dressed& dressed) {
  const Figure& figure = dressed.figure;
  pose.model = &dressed.model->transform();
  pose.hips = &figure.hips->transform();
  pose.chest = &figure.chest->transform();
  pose.head = &figure.head->transform();
  pose.leftShoulder = &figure.shoulder[0]->transform();
  pose.rightShoulder = &figure.shoulder[1]->transform();
  pose.leftElbow = &figure.elbow[0]->transform();
  pose.rightElbow = &figure.elbow[1]->transform();
  pose.leftHip = &figure.hip[0]->transform();
  pose.rightHip = &figure.hip[1]->transform();
  pose.leftKnee = &figure.knee[0]->transform();
  pose.rightKnee = &figure.knee[1]->transform();
  pose.sways = std::move(dressed.sways);
}

void BuildAvatar(engine::World& world, GameObject& root, const Look& look) {
  root.SetLayer(kPlayerLayer);
  // the body stands on the avatar's feet; the runner's casts start inside it and so never see it
  auto& body = root.AddComponent<engine::CharacterController>(0.35f, 1.6f, Vec3{0, 0.8f, 0});
  Dressed dressed = BuildLook(world, root, look, Finish::Avatar);

  GameObject& feet = world.CreateObject("GroundCheck", &root);
  feet.transform().SetLocalPosition({0, 0.1f, 0});
  GameObject& front = world.CreateObject("ObjectCheck", &root);
  front.transform().SetLocalPosition({0, 0.5f, 0});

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
  trailObject.transform().SetLocalPosition({0, 1.0f, -0.15f});
  for (float side : {-1.0f, 1.0f}) {
    GameObject& streak = world.CreateObject("Streak", &trailObject);
    streak.transform().SetLocalPosition({side * 0.32f, 0, 0});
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
  // deep: the floor at the runner's feet darkens, and the figure stands out on it
  blotLook.size = {1.6f, 0, 1.6f};
  blotLook.material().color = {0, 0, 0, 0.8f};
  blotLook.material().surface = engine::Surface::Shadow;
  // the shade ahead: soft pools one after another, from the feet out along the way
  GameObject& pool = world.CreateObject("ShadowPool", &blot);
  const struct {
    float ahead, width, length, depth;
  } pools[] = {{1.3f, 2.6f, 3.6f, 0.85f}, {3.8f, 3.0f, 5.0f, 0.85f}, {7.4f, 3.6f, 7.0f, 0.85f}, {12.0f, 4.4f, 9.0f, 0.85f}};
  for (const auto& p : pools) {
    GameObject& shade = world.CreateObject("Shade", &pool);
    shade.transform().SetLocalPosition({0, 0, p.ahead});
    auto& patch = shade.AddComponent<engine::MeshRenderer>();
    patch.shape = MeshShape::Plane;
    patch.size = {p.width, 0, p.length};
    patch.material().color = {0, 0, 0, p.depth};
    patch.material().surface = engine::Surface::Shadow;
  }
  GameObject& caster = world.CreateObject("ShadowCaster", &root);
  caster.transform().SetLocalPosition({0, 0.5f, 0});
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

  auto& pose = root.AddComponent<RunnerPose>();
  pose.runner = &c;
  pose.anim = &anim;
  Joints(pose, dressed);
  pose.shadowPool = &pool.transform();
}

// The ghost of the daily run's best attempt: the avatar's figure and look, finished as a ghost,
// and nothing else: no body, no collider, no runner, no shadow. Its driver poses it.
void BuildGhost(engine::World& world, GameObject& root, const Look& look) {
  Dressed dressed = BuildLook(world, root, look, Finish::Ghost);
  Joints(root.AddComponent<RunnerPose>(), dressed);
}

}  // namespace

void AddAvatarContent(engine::World& world) {
  // light, clear colours, with a light of the figure's own (the shading's rim and fill):
  // each reads against the floor it runs on
  static const Look looks[] = {
      {"Knight", {0.64f, 0.69f, 0.8f, 1}, {0.95f, 0.78f, 0.62f, 1}, {0.82f, 0.85f, 0.92f, 1}, Look::Helmet},
      {"Archer", {0.32f, 0.64f, 0.28f, 1}, {0.95f, 0.78f, 0.62f, 1}, {0.46f, 0.76f, 0.32f, 1}, Look::Bow, 0.95f},
      {"Barbarian", {0.74f, 0.47f, 0.27f, 1}, {0.92f, 0.72f, 0.56f, 1}, {0.7f, 0.7f, 0.72f, 1}, Look::Axe, 1.1f, 1.25f},
      {"Amazona", {0.88f, 0.32f, 0.44f, 1}, {0.9f, 0.7f, 0.52f, 1}, {0.95f, 0.78f, 0.25f, 1}, Look::Spear},
      {"Warrior", {0.3f, 0.66f, 0.72f, 1}, {0.92f, 0.75f, 0.58f, 1}, {0.85f, 0.85f, 0.9f, 1}, Look::Sword, 1.05f},
      {"KnightDuck", {0.97f, 0.97f, 0.92f, 1}, {1.0f, 1.0f, 0.96f, 1}, {0.75f, 0.78f, 0.86f, 1}, Look::Beak, 0.9f, 1.2f},
      {"ArcherBear", {0.7f, 0.5f, 0.31f, 1}, {0.76f, 0.54f, 0.34f, 1}, {0.38f, 0.68f, 0.3f, 1}, Look::Ears, 1.05f, 1.2f},
      {"WizardDog", {0.58f, 0.45f, 0.95f, 1}, {0.88f, 0.72f, 0.52f, 1}, {0.4f, 0.28f, 0.8f, 1}, Look::Hat},
      {"skeleton", {0.9f, 0.9f, 0.85f, 1}, {0.95f, 0.95f, 0.9f, 1}, {0.45f, 0.45f, 0.45f, 1}, Look::Skull, 0.95f, 0.62f},
  };

  for (const Look& look : looks)
    world.templates().Add({look.name, "Player", [&look](GameObject& root) { BuildAvatar(root.world(), root, look); }});

  // the daily run's ghost, one figure for each avatar
  auto& ghost = world.CreateObject("GhostRunner").AddComponent<GhostRunner>();
  for (const Look& look : looks) {
    const std::string name = std::string("Ghost") + look.name;
    world.templates().Add({name, "Ghost", [&look](GameObject& root) { BuildGhost(root.world(), root, look); }});
    ghost.figures.push_back(world.templates().Find(name));
  }
}

}  // namespace content
