#include <string>
#include <vector>

#include "camera/ModuleMood.h"
#include "camera/SceneMood.h"
#include "content/FarAnimators.h"
#include "content/ModuleCrumble.h"
#include "content/TrackParts.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "track/Block.h"
#include "track/EnableCollectibles.h"
#include "track/EnableObjects.h"
#include "track/WallDoor.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

constexpr float L = kModuleLength;
constexpr float H = kModuleLength / 2;  // half the module
constexpr float kLanes[] = {-kLaneWidth, 0, kLaneWidth};
// Enemies stand on the right edge, clear of the right lane, so their bodies never block a lane
// the runner may take: only their attacks reach across.
constexpr float kEnemyEdge = H + 0.15f;
// Obstacle set-ups stand across the module this far in. A runner who turns from an outer lane on
// the curve before meets the first straight's row only a few units after the turn: the row
// stands late in the module, so that there is room to slide back and step to the open lane.
constexpr float kObstacleRow = L - 1.0f;

// What sets one module type apart from the others.
struct Look {
  Vec4 floor;
  Vec4 wall;
  float wallHeight;  // side walls; 0 gives pillars at the corners instead
  bool glowingWalls;
  ParticleName breaks;
  engine::Surface surface = engine::Surface::Stone;
};

const Look kLooks[] = {
    // 1 stone hall: warm grey blocks
    {{0.54f, 0.50f, 0.47f, 1}, {0.44f, 0.40f, 0.38f, 1}, 0.8f, false, ParticleName::Break_Rock, engine::Surface::Stone},
    // 2 timber walkway: brown planks
    {{0.48f, 0.32f, 0.19f, 1}, {0.36f, 0.23f, 0.12f, 1}, 0.0f, false, ParticleName::Break_Wood, engine::Surface::Timber},
    // 3 mossy cellar: green-grey stone, moss on top
    {{0.36f, 0.42f, 0.29f, 1}, {0.30f, 0.36f, 0.25f, 1}, 2.0f, false, ParticleName::Break_Rock, engine::Surface::Moss},
    // 4 frozen vault: pale cyan ice with a sheen, the floor a shade deeper than the walls so a
    // runner reads on it
    {{0.55f, 0.73f, 0.80f, 1}, {0.66f, 0.85f, 0.90f, 1}, 0.0f, false, ParticleName::Break_Rock, engine::Surface::Ice},
    // 5 ember forge: charcoal with glowing cracks
    {{0.23f, 0.165f, 0.15f, 1}, {0.26f, 0.17f, 0.15f, 1}, 1.2f, true, ParticleName::Break_Rock, engine::Surface::Ember},
};

// The torches' light in each type's look: amber over stone, warmer over timber, a yellow glow
// in the moss, a cold one on the ice, red in the forge.
const Vec3 kTorchLight[] = {
    {1.0f, 0.70f, 0.28f}, {1.0f, 0.60f, 0.24f}, {0.90f, 0.80f, 0.40f}, {0.5f, 0.6f, 0.8f}, {1.0f, 0.42f, 0.18f}};

const Vec4 kObstacleColor{0.42f, 0.38f, 0.35f, 1};

// A piece of the module in the module's own surface.
GameObject& Dressed(GameObject& piece, engine::Surface surface) {
  piece.GetComponent<engine::MeshRenderer>()->material().surface = surface;
  return piece;
}

void Floor(GameObject& root, const Look& look, const Vec3& centre, const Vec3& size) {
  GameObject& floor =
      Dressed(BoxPiece(root, "Floor", centre + Vec3{0, -0.2f, 0}, {size.x, 0.4f, size.z}, look.floor), look.surface);
  Solid(floor, {size.x, 0.4f, size.z}, kLayerGround);
  if (auto* mood = root.GetComponent<ModuleMood>()) mood->floors.push_back(floor.GetComponent<engine::MeshRenderer>());
}

void Wall(GameObject& root, const Look& look, const Vec3& at, const Vec3& size) {
  GameObject& wall = Dressed(BoxPiece(root, "Wall", at, size, look.wall), look.surface);
  if (auto* mood = root.GetComponent<ModuleMood>()) mood->walls.push_back(wall.GetComponent<engine::MeshRenderer>());
  if (look.glowingWalls) {
    // the forge's walls smoulder: a low glow under the cracks the shading draws
    auto* mesh = wall.GetComponent<engine::MeshRenderer>();
    mesh->material().emissionColor = {0.12f, 0.03f, 0.01f, 1};
    mesh->material().EnableKeyword("_EMISSION");
  }
}

// Side walls (or corner pillars) of a straight, outside the three lanes.
void Sides(GameObject& root, const Look& look) {
  const float x = H + 0.2f;
  if (look.wallHeight > 0) {
    for (float side : {-x, x}) Wall(root, look, {side, look.wallHeight / 2, H}, {0.4f, look.wallHeight, L});
    return;
  }
  for (float side : {-x, x})
    for (float z : {0.3f, L - 0.3f}) Wall(root, look, {side, 1.0f, z}, {0.4f, 2.0f, 0.4f});
}

// A copy of a template registered by another part of the scene, or nothing when it is not.
GameObject* CopyIfRegistered(GameObject& parent, const char* name, const Vec3& at) {
  engine::World& world = parent.world();
  const engine::Template* t = world.templates().Find(name);
  if (!t) return nullptr;
  GameObject& copy = world.Instantiate(*t, at, engine::Identity(), &parent);
  copy.transform().SetLocalPosition(at);
  return &copy;
}

// Three coin rows, one per lane, and a slot per power-up; one of them shows when the module is laid.
void Collectibles(GameObject& root) {
  GameObject& holder = Piece(root, "Collectibles", {0, 0, 0});
  auto& choice = holder.AddComponent<EnableCollectibles>();
  for (float lane : kLanes) {
    GameObject& row = Piece(holder, "CoinRow", {lane, 0.8f, 0});
    for (float z : {1.25f, 2.25f, 3.25f}) CopyIfRegistered(row, "Coin", {0, 0, z});
    choice.coins.push_back(&row);
  }
  for (const char* powerUp : {"Diamont", "Book", "Cup", "Hammer", "Shield"})
    if (GameObject* slot = CopyIfRegistered(holder, powerUp, {0, 0.8f, H})) choice.powerUps.push_back(slot);
}

GameObject& Obstacle(GameObject& parent, const Vec3& at, const Vec3& size) {
  GameObject& block = Dressed(BoxPiece(parent, "Obstacle", at, size, kObstacleColor), engine::Surface::Stone);
  block.tag = "Obstaculo";
  Solid(block, size, kLayerObjects);
  return block;
}

// Set-ups of obstacles, each leaving at least one lane open (or low enough to jump).
void ObstacleSetups(GameObject& root, const std::vector<std::vector<int>>& blockedLanes, float height) {
  GameObject& holder = Piece(root, "Obstacles", {0, 0, 0});
  auto& choice = holder.AddComponent<EnableObjects>();
  for (const auto& lanes : blockedLanes) {
    GameObject& setup = Piece(holder, "Setup", {0, 0, 0});
    for (int lane : lanes) Obstacle(setup, {kLanes[lane], height / 2, kObstacleRow}, {1.2f, height, 0.6f});
    choice.objects.push_back(&setup);
  }
}

engine::Motion Lift(float height, float seconds) {
  return {seconds, false, [height, seconds](GameObject& leaf, float t) {
            const float k = seconds > 0 ? std::min(t / seconds, 1.0f) : 1.0f;
            engine::Transform& moved = leaf.transform();
            engine::Vec3 at = moved.localPosition();
            at.y = 1.5f + height * k;
            moved.SetLocalPosition(at);
          }};
}

engine::Motion Pull(float seconds) {
  return {seconds, false, [seconds](GameObject& lever, float t) {
            const float k = seconds > 0 ? std::min(t / seconds, 1.0f) : 1.0f;
            lever.transform().SetLocalRotation(engine::Euler(-60.0f * k, 0, 0));
          }};
}

// How high the door's leaf rises: its lower edge ends above the follow view's highest point
// (its height over a runner at the top of a jump, and its shake), so the camera passes under it.
constexpr float kDoorLift = 5.6f;

// A portcullis that lifts as the runner arrives, opened by the lever at its side.
void DoorWithLever(GameObject& root) {
  GameObject& door = Piece(root, "Door", {0, 0, 0});
  auto& opener = door.AddComponent<WallDoor>();
  TriggerVolume(door, {L, 3, 1.0f}, {0, 1.5f, 0.5f}, true);
  // a heavy timber gate
  GameObject& leaf = Dressed(BoxPiece(door, "DoorLeaf", {0, 1.5f, 3.2f}, {L, 3, 0.2f}, {0.34f, 0.22f, 0.13f, 1}),
                             engine::Surface::Timber);
  auto& leafAnim = leaf.AddComponent<engine::Animator>();
  engine::AnimatorController doorMachine;
  doorMachine.AddState("closed").AddState("open", Lift(kDoorLift, 0.4f)).OnTrigger("closed", "open", "open");
  leafAnim.SetController(doorMachine);
  GameObject& lever = Dressed(BoxPiece(door, "Lever", {H + 0.1f, 1.0f, 2.5f}, {0.1f, 0.8f, 0.1f}, {0.7f, 0.6f, 0.2f, 1}),
                              engine::Surface::Metal);
  auto& leverAnim = lever.AddComponent<engine::Animator>();
  engine::AnimatorController leverMachine;
  leverMachine.AddState("up").AddState("open", Pull(0.3f)).OnTrigger("up", "open", "open");
  leverAnim.SetController(leverMachine);
  opener.door = &leafAnim;
  opener.laver = &leverAnim;
}

// Every module's root: the exit point, the revival point, the Block with its volume and body.
Block& ModuleRoot(GameObject& root, const Look& look, const Vec3& exit, const Vec3& revival, const Vec3& area,
                  const Vec3& centre) {
  Piece(root, "ExitPoint", exit);
  Piece(root, "RevivalPoint", revival);
  FallingBody(root);
  auto& crumble = root.AddComponent<ModuleCrumble>();
  TriggerVolume(root, {area.x, 3, area.z}, centre + Vec3{0, 1.5f, 0});
  auto& block = root.AddComponent<Block>();
  block.fall = &crumble;
  root.AddComponent<FarAnimators>();  // after the Block, which lays the coin row
  block.particle = look.breaks;
  block.time = 2;
  block.coins = root.world().templates().Find("CoinRow");
  block.traps = {root.world().templates().Find("TrapSpikes"), root.world().templates().Find("TrapBlades")};
  return block;
}

void Straight(GameObject& root, int type, int variant) {
  const Look& look = kLooks[type - 1];
  root.AddComponent<ModuleMood>().type = type;
  Block& block = ModuleRoot(root, look, {0, 0, L}, {0, 0, H}, {L, 0, L}, {0, 0, H});
  Floor(root, look, {0, 0, H}, {L, 0, L});
  Sides(root, look);
  // a torch on every straight, on alternate sides, so light pools along the whole way
  const float side = variant % 2 == 0 ? -1.0f : 1.0f;
  CopyIfRegistered(root, "Torch", {side * (H + 0.2f), (look.wallHeight > 0 ? look.wallHeight : 2.0f) + 0.3f, H});
  Scenery(root, variant);
  Collectibles(root);
  switch (variant) {
    case 2:  // one lane blocked
      ObstacleSetups(root, {{0}, {2}, {1}}, 1.6f);
      break;
    case 3:  // a door, and two lanes blocked behind it
      DoorWithLever(root);
      // its own spikes and blades, early in the module; as many traps as the others list, so the
      // draws stay the same
      block.traps = {root.world().templates().Find("TrapSpikesGate"), root.world().templates().Find("TrapBladesGate")};
      ObstacleSetups(root, {{0, 1}, {1, 2}, {0, 2}}, 1.6f);
      break;
    case 4:  // a hurdle to jump, or a swinging guard
      ObstacleSetups(root, {{0}, {0, 1, 2}}, 0.5f);
      // its blade swings out across the lanes at the hurdles' row, so that one jump clears both
      CopyIfRegistered(root, "EnemySwing", {kEnemyEdge, 0, kObstacleRow + 0.49f});
      break;
    case 5:  // pillars and a shooter
      ObstacleSetups(root, {{1}, {0, 2}, {0, 1}}, 2.0f);
      // its spikes only where another lane stays open; listed twice, so the draws stay the same
      block.traps = {root.world().templates().Find("TrapSpikesLeft"), root.world().templates().Find("TrapSpikesLeft")};
      CopyIfRegistered(root, "EnemyShooter", {kEnemyEdge, 0, L - 0.5f});
      break;
    default:
      break;
  }
}

// The right curve enters along the base heading and leaves turned a quarter to the right; the
// left curve enters turned and leaves along the base heading. The marker covers the whole
// curve, so a swipe turns the runner from any lane, and a runner revived anywhere on it takes
// its heading from it.
void Curve(GameObject& root, int type, bool right) {
  const Look& look = kLooks[type - 1];
  root.AddComponent<ModuleMood>().type = type;
  const Vec3 centre = right ? Vec3{0, 0, H} : Vec3{H, 0, 0};
  const Vec3 exit = right ? Vec3{H, 0, H} : Vec3{H, 0, H};
  // a hair above the marker, which stands a centimetre proud of the floor: the revival cast
  // must start outside it to see it
  const Vec3 revival = right ? Vec3{0, 0.05f, 1.0f} : Vec3{1.0f, 0.05f, 0};
  Block& block = ModuleRoot(root, look, exit, revival, {L, 0, L}, centre);
  // The straights' trap templates landed across the lanes of the next straight on a left
  // curve, and in the middle of the turn on a right one. A curve has a trap of its own, in its
  // outer corner; it is listed as often as a straight lists its traps, so the draws are the same.
  const engine::Template* trap = root.world().templates().Find(right ? "TrapCurveRight" : "TrapCurveLeft");
  block.traps = {trap, trap};
  Floor(root, look, centre, {L, 0, L});
  GameObject& marker = Dressed(BoxPiece(root, "Marker", centre + Vec3{0, -0.19f, 0}, {L, 0.4f, L},
                                        look.floor * 0.85f + Vec4{0, 0, 0, 0.15f}),
                                look.surface);
  marker.tag = right ? "CurveRight" : "CurveLeft";
  root.GetComponent<ModuleMood>()->markers.push_back(marker.GetComponent<engine::MeshRenderer>());
  Solid(marker, {L, 0.4f, L}, kLayerGround);
  const float height = look.wallHeight > 0 ? look.wallHeight : 2.0f;
  // the two outer sides: behind the turn and across the way in
  if (right) {
    Wall(root, look, {-H - 0.2f, height / 2, H}, {0.4f, height, L});
    Wall(root, look, {0, height / 2, L + 0.2f}, {L + 0.8f, height, 0.4f});
  } else {
    Wall(root, look, {L + 0.2f, height / 2, 0}, {0.4f, height, L + 0.8f});
    Wall(root, look, {H, height / 2, -H - 0.2f}, {L, height, 0.4f});
  }
}

// Ladders are shared by all types: a rope bridge and a stepped gallery, both level.
void Ladder(GameObject& root, int which) {
  const Look look = which == 1 ? Look{{0.50f, 0.40f, 0.30f, 1}, {0.30f, 0.22f, 0.15f, 1}, 0.0f, false,
                                      ParticleName::Break_Wood, engine::Surface::Timber}
                               : Look{{0.45f, 0.45f, 0.50f, 1}, {0.30f, 0.30f, 0.35f, 1}, 0.6f, false,
                                      ParticleName::Break_Rock, engine::Surface::Stone};
  ModuleRoot(root, look, {0, 0, L}, {0, 0, H}, {L, 0, L}, {0, 0, H});
  Floor(root, look, {0, 0, H}, {L, 0, L});
  for (int i = 0; i < 5; ++i)  // planks or steps across the way, flush with the floor
    Dressed(BoxPiece(root, "Rung", {0, 0.01f, 0.45f + 0.9f * static_cast<float>(i)}, {L, 0.02f, 0.3f}, look.wall),
            look.surface);
  Sides(root, look);
  Collectibles(root);
}

void Register(engine::World& world, std::string name, std::string tag, std::function<void(GameObject&)> build) {
  world.templates().Add({std::move(name), std::move(tag), std::move(build)});
}

}  // namespace

void AddTrackModules(engine::World& world) {
  // the vault moves on through the types' looks as a run goes on
  auto& mood = world.CreateObject("SceneMood").AddComponent<SceneMood>();
  for (int type = 1; type <= 5; ++type) {
    const Look& look = kLooks[type - 1];
    SceneMood::Look l;
    l.surface = look.surface;
    l.floor = look.floor;
    l.wall = look.wall;
    l.glow = look.glowingWalls ? Vec4{0.12f, 0.03f, 0.01f, 1} : Vec4{0, 0, 0, 1};
    l.light = kTorchLight[type - 1];
    mood.looks.push_back(l);
  }
  for (int type = 1; type <= 5; ++type) {
    const std::string prefix = "m_" + std::to_string(type);
    for (int variant = 1; variant <= 5; ++variant)
      Register(world, prefix + "_" + std::to_string(variant), "Untagged",
               [type, variant](GameObject& root) { Straight(root, type, variant); });
    Register(world, prefix + "_dir", "PlatformCurve", [type](GameObject& root) { Curve(root, type, true); });
    Register(world, prefix + "_esq", "PlatformCurve", [type](GameObject& root) { Curve(root, type, false); });
  }
  Register(world, "ladder_1", "Untagged", [](GameObject& root) { Ladder(root, 1); });
  Register(world, "ladder_2", "Untagged", [](GameObject& root) { Ladder(root, 2); });
}

}  // namespace content
