// A whole frame of the game's own scene while a run is under way: every component, the
// routines, the physics step and the camera rig, as a player's device runs it.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "content/GameScene.h"
#include "engine/core/World.h"
#include "game/GameManager.h"
#include "game/State.h"

namespace {

void GameFrame(benchmark::State& state) {
  engine::WorldConfig config;
  config.logToStderr = false;
  engine::World world(config);
  content::BuildGameScene(world);
  const double dt = 1.0 / 60;
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) world.Frame(dt);
  };
  frames(120);
  GameManager::Instance().OnPlayerGame();  // the tutorial
  frames(30);
  GameManager::Instance().OnPlayerGame();  // the run, behind the boss's opening
  frames(60 * 8);

  uint64_t measured = 0;
  const uint64_t before = bench::allocations;
  for (auto _ : state) {
    world.Frame(dt);
    ++measured;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::allocations - before) / static_cast<double>(measured ? measured : 1);
  state.counters["playing"] = GameManager::Instance().Stategame() == State::playing ? 1 : 0;
}

}  // namespace

BENCHMARK(GameFrame)->Name("Game/RunFrame")->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK_MAIN();
