// A whole frame of the game's own scene while a run is under way, with the bot steering it so
// that the run stays alive: every component, the routines, the physics step, the camera rig,
// the interface and the null audio device's mixing, as a player's device runs them.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "BotRun.h"
#include "engine/core/GameObject.h"
#include "game/GameManager.h"
#include "game/State.h"
#include "track/CreatePlatforms.h"

namespace {

void GameFrame(benchmark::State& state) {
  bench::BotRun run;
  const engine::GameObject* lastLaid = nullptr;
  uint64_t laid = 0;
  double botSeconds = 0;
  auto frame = [&] {
    run.Frame(&botSeconds);
    const auto& modules = CreatePlatforms::Instance().ListPlatforms();
    if (!modules.empty() && modules.back() != lastLaid) {
      lastLaid = modules.back();
      ++laid;
    }
  };
  // the bot presses play (the tutorial first), the boss's opening plays, and the run has been
  // under way for a while: past the first seconds, where pools and lists find their sizes
  for (int i = 0; i < bench::BotRun::kWarmUpFrames; ++i) frame();

  uint64_t measured = 0;
  const uint64_t laidBefore = laid;
  botSeconds = 0;
  const uint64_t before = bench::allocations;


  for (auto _ : state) {
    frame();
    ++measured;
  }
  // read before the counters are set: adding each one allocates
  const uint64_t allocated = bench::allocations - before;
  state.counters["frames"] = static_cast<double>(measured);
  state.counters["allocs_per_frame"] = static_cast<double>(allocated) / static_cast<double>(measured ? measured : 1);
  state.counters["playing"] = GameManager::Instance().Stategame() == State::playing ? 1 : 0;
  state.counters["modules_laid"] = static_cast<double>(laid - laidBefore);
  state.counters["distance"] = run.player.distance();
  // the bot's own look and decision, a part of the frame's time above
  state.counters["bot_us"] = botSeconds * 1e6 / static_cast<double>(measured ? measured : 1);
}

}  // namespace

BENCHMARK(GameFrame)->Name("Game/RunFrame")->Unit(benchmark::kMicrosecond)->Iterations(3600);
BENCHMARK_MAIN();
