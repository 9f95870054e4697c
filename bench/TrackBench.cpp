// Laying a track module from a filled pool: the module is handed out again, put back as it
// was made, placed and re-rolled (coins, obstacle set-ups, a trap now and then). Only a trap
// copy may allocate; every other lay must make no heap allocation.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "content/SceneParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/GameManager.h"
#include "track/Block.h"
#include "track/CreatePlatforms.h"

namespace {

void LayModuleFromPool(benchmark::State& state) {
  engine::WorldConfig config;
  config.logToStderr = false;
  engine::World world(config);
  content::AddTrackContent(world);
  auto& game = world.CreateObject("GameManager").AddComponent<GameManager>();
  CreatePlatforms& generator = CreatePlatforms::Instance();
  engine::GameObject& anchor = world.CreateObject("Anchor");
  world.CreateObject("ExitPoint", &anchor);
  world.Frame(1.0 / 60);  // the pools fill
  game.CancelInvoke("InitializeGame");
  generator.CurrentModule(&anchor);
  generator.CurrentPlatforms();

  // the runner passes the oldest module, which goes back to the pool; a new one is laid ahead
  auto layOne = [&] {
    engine::GameObject* passed = generator.ListPlatforms().front();
    generator.RemovePlatformList(*passed);
    passed->SetActive(false);
    generator.Create();
    world.FlushDestroyed();
  };
  for (int i = 0; i < 2000; ++i) layOne();  // every buffer at its working size

  uint64_t lays = 0, trapLays = 0, plainAllocations = 0;
  for (auto _ : state) {
    Block* leaving = generator.ListPlatforms().front()->GetComponent<Block>();
    const bool trapLeaves = leaving && leaving->trap;  // put away with the module
    const uint64_t before = bench::allocations;
    layOne();
    const uint64_t made = bench::allocations - before;
    Block* block = generator.CurrentModule()->GetComponent<Block>();
    const bool trapped = trapLeaves || (block && block->trap);
    ++lays;
    if (trapped) ++trapLays;
    else plainAllocations += made;
  }
  state.counters["lays"] = static_cast<double>(lays);
  state.counters["trapLays"] = static_cast<double>(trapLays);
  // must read 0: apart from trap copies, laying allocates nothing
  state.counters["allocationsOutsideTraps"] = static_cast<double>(plainAllocations);
}
BENCHMARK(LayModuleFromPool);

}  // namespace

BENCHMARK_MAIN();
