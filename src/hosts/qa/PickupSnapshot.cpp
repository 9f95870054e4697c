/*
 * Writes the "pickups", "boss" and "enemies" sections. The credited pickups are taken from the
 * ledger, so they cover the time since the last snapshot, while the effects, the boss and the
 * enemies are read as they stand at this moment.
 */
#include <cmath>

#include "enemies/CharacterBoss.h"
#include "enemies/Enemy.h"
#include "engine/anim/TimelinePlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "hosts/qa/SnapshotRounding.h"
#include "hosts/qa/SnapshotSections.h"
#include "pickups/PickupLedger.h"
#include "track/ObjectPooler.h"

namespace hosts {

using Json = nlohmann::json;

namespace {

Json Position(const engine::Vec3& p) { return Json::array({Rounded(p.x), Rounded(p.y), Rounded(p.z)}); }

// what the run collected since the last snapshot, in the order it was credited
Json Credited(engine::World& world) {
  Json list = Json::array();
  uint64_t missed = 0;
  PickupLedger& ledger = world.Get<PickupLedger>();
  // Take hands over the entries one by one and sets the missed count, which goes into the snapshot
  // only when it is not 0. The total below is the ledger's own count, not the length of this list.
  ledger.Take(
      [&](const PickupLedger::Entry& e) {
        list.push_back({{"kind", e.kind}, {"time", Rounded(e.time)}, {"position", Position(e.position)}});
      },
      missed);
  Json out = {{"credited", list}, {"total", ledger.total()}};
  if (missed) out["missed"] = missed;
  return out;
}

// the pooled pickup effects playing now, by their pool key
Json Effects() {
  // These keys are also the filter: a pooled object with another tag is not counted, and an effect
  // that is not playing still reads 0. They have to match the pool's tags letter for letter; a
  // spelling changed here alone would leave its count at 0.
  Json out = {{"ParticleCoin", 0}, {"PartivleDiamont", 0}, {"PowerUps", 0}};
  if (ObjectPooler* pool = ObjectPooler::instance.Get())
    for (const engine::GameObject* e : pool->pooledObjects)
      if (e->activeInHierarchy() && out.contains(e->tag)) out[e->tag] = out[e->tag].get<int>() + 1;
  return out;
}

// Null when the world has no boss; "sequence" is present only when the boss carries a
// TimelinePlayer.
Json Boss(engine::World& world) {
  CharacterBoss* boss = world.FindObjectOfType<CharacterBoss>();
  if (!boss) return nullptr;
  Json out = {{"position", Position(boss->transform().position())}};
  if (auto* sequence = boss->gameObject().GetComponent<engine::TimelinePlayer>())
    out["sequence"] = {{"playing", sequence->isPlaying()},
                       {"time", Rounded(sequence->time())},
                       {"calls", sequence->signalsCalled()}};
  return out;
}

Json Enemies(engine::World& world) {
  std::vector<Enemy*> found;
  world.FindObjectsOfType(found);
  Json out = Json::array();
  for (Enemy* e : found)
    out.push_back({{"name", e->gameObject().name},
                   {"position", Position(e->transform().position())},
                   {"attacking", e->attacking},
                   {"isBoss", e->isBoss}});
  return out;
}

}  // namespace

void AddPickupSnapshot(engine::World& world, nlohmann::json& snapshot) {
  // This assignment replaces the whole "pickups" object, so the effects have to be added after it.
  snapshot["pickups"] = Credited(world);
  snapshot["pickups"]["effects"] = Effects();
  snapshot["boss"] = Boss(world);
  snapshot["enemies"] = Enemies(world);
}

}  // namespace hosts
