// Laying a track module from a filled pool: the module is handed out again, put back as it
// was made, placed and re-rolled (coins, power-ups, obstacle set-ups, a trap now and then).
// Only a trap copy may allocate; every other lay must make no heap allocation.
//
// The scene is the game's own track with its coins, power-ups and enemies. Between two lays a
// frame runs, as in a run, so that what the lay switched on has started; only the lay is timed.
#include <benchmark/benchmark.h>

#include <chrono>

#include "AllocationCounter.h"
#include "content/SceneParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/GameManager.h"
#include "track/Block.h"
#include "track/CreatePlatforms.h"

namespace {

constexpr double kFrame = 1.0 / 60;

struct TrackWorld {
  engine::World world{Config()};
  GameManager* game = nullptr;
  CreatePlatforms* generator = nullptr;

  TrackWorld() {
    content::AddPickupContent(world);
    content::AddEnemyContent(world);
    content::AddTrackContent(world);
    game = &world.CreateObject("GameManager").AddComponent<GameManager>();
    generator = &CreatePlatforms::Instance();
    engine::GameObject& anchor = world.CreateObject("Anchor");
    world.CreateObject("ExitPoint", &anchor);
    world.Frame(kFrame);  // the pools fill
    game->CancelInvoke("InitializeGame");
    game->TypePlatform(6);  // every type and every variant can come up
    game->TypeObstacle(10);
    generator->CurrentModule(&anchor);
    generator->CurrentPlatforms();
  }

  // The runner passes the oldest module, which goes back to the pool; a new one is laid ahead.
  void LayOne() {
    engine::GameObject* passed = generator->ListPlatforms().front();
    generator->RemovePlatformList(*passed);
    passed->SetActive(false);
    generator->type = 1 + static_cast<int>(world.random().Range(0, 5));
    generator->Create();
  }

  static engine::WorldConfig Config() {
    engine::WorldConfig config;
    config.logToStderr = false;
    return config;
  }
};

bool HasTrap(const engine::GameObject* module) {
  const Block* block = module ? module->GetComponent<Block>() : nullptr;
  return block && block->trap;
}

void LayModuleFromPool(benchmark::State& state) {
  TrackWorld track;
  for (int i = 0; i < 3000; ++i) {  // every buffer at its working size
    track.LayOne();
    track.world.Frame(kFrame);
  }

  uint64_t lays = 0, trapLays = 0, plainAllocations = 0;
  for (auto _ : state) {
    // a trap copy is made by the lay, or destroyed with the module it leaves with
    const bool trapLeaves = HasTrap(track.generator->ListPlatforms().front());
    const uint64_t before = bench::allocations;
    const auto start = std::chrono::steady_clock::now();
    track.LayOne();
    const auto end = std::chrono::steady_clock::now();
    const uint64_t made = bench::allocations - before;
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    ++lays;
    if (trapLeaves || HasTrap(track.generator->CurrentModule())) ++trapLays;
    else plainAllocations += made;
    track.world.Frame(kFrame);  // the destroyed trap copies go here, outside the lay
  }
  const uint64_t plainLays = lays - trapLays;
  state.counters["lays"] = static_cast<double>(lays);
  state.counters["trap_lays"] = static_cast<double>(trapLays);
  // must read 0: apart from trap copies, laying allocates nothing
  state.counters["allocs_per_lay"] =
      static_cast<double>(plainAllocations) / static_cast<double>(plainLays ? plainLays : 1);
}
BENCHMARK(LayModuleFromPool)->Name("Track/LayModuleFromPool")->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
