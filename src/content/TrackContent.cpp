#include "content/SceneParts.h"

#include <string>

#include "content/TrackParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "track/CreatePlatforms.h"
#include "track/ObjectPooler.h"
#include "track/PoolPlatforms.h"

namespace content {

namespace {

// Copies made up front, sized so that a run makes none: the track holds about 22 modules
// ahead and a few more still falling, all of one type in the worst case.
constexpr int kPlainCopies = 30;
constexpr int kVariantCopies = 4;
constexpr int kLadderCopies = 6;
constexpr int kCurveCopies = 3;
// Beyond those, copies built asleep for the rare stretch that holds more of one kind: the track
// holds at most 40 modules ahead. They take a long session's memory at the start, and wake only
// where a new copy would be made, so they change nothing of the play.
constexpr int kPlainReserve = 10;
constexpr int kVariantReserve = 2;
constexpr int kLadderReserve = 4;
constexpr int kCurveReserve = 3;

// The runner sets off on the opening stretch a moment before the swipes are on: its first
// straights are plain, so that nothing stands in its way before it can dodge.
constexpr int kOpeningPlainStraights = 3;

void AddModule(PoolPlatforms& pool, engine::World& world, const std::string& name, int copies, int reserve) {
  if (const engine::Template* t = world.templates().Find(name)) pool.itemsToPool.push_back({copies, t, true, reserve});
}

void AddEffect(ObjectPooler& pool, engine::World& world, const char* name, int copies) {
  if (const engine::Template* t = world.templates().Find(name)) pool.itemsToPool.push_back({copies, t, true});
}

}  // namespace

void AddTrackContent(engine::World& world) {
  AddTrackEffects(world);
  AddTrackModules(world);
  AddDungeon(world);

  engine::GameObject& effects = world.CreateObject("ObjectPooler");
  auto& effectPool = effects.AddComponent<ObjectPooler>();
  AddEffect(effectPool, world, "ParticleCoin", 12);
  AddEffect(effectPool, world, "PartivleDiamont", 4);
  AddEffect(effectPool, world, "PowerUps", 4);
  AddEffect(effectPool, world, "Break_Rock", 8);
  AddEffect(effectPool, world, "Break_Wood", 8);

  engine::GameObject& track = world.CreateObject("CreatePlatforms");
  auto& modules = track.AddComponent<PoolPlatforms>();
  for (int type = 1; type <= 5; ++type) {
    const std::string prefix = "m_" + std::to_string(type);
    AddModule(modules, world, prefix + "_1", kPlainCopies, kPlainReserve);
    for (int variant = 2; variant <= 5; ++variant)
      AddModule(modules, world, prefix + "_" + std::to_string(variant), kVariantCopies, kVariantReserve);
    AddModule(modules, world, prefix + "_dir", kCurveCopies, kCurveReserve);
    AddModule(modules, world, prefix + "_esq", kCurveCopies, kCurveReserve);
  }
  AddModule(modules, world, "ladder_1", kLadderCopies, kLadderReserve);
  AddModule(modules, world, "ladder_2", kLadderCopies, kLadderReserve);
  auto& generator = track.AddComponent<CreatePlatforms>();
  generator.platform = {&modules};
  generator.openingPlainStraights = kOpeningPlainStraights;
}

}  // namespace content
