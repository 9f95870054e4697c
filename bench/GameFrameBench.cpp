// A whole frame of the game's own scene while a run is under way, with the bot steering it so
// that the run stays alive: every component, the routines, the physics step, the camera rig,
// the interface and the null audio device's mixing, as a player's device runs them.
#include <benchmark/benchmark.h>

#include <chrono>

#include "AllocationCounter.h"
#include "bot/Bot.h"
#include "content/GameScene.h"
#include "engine/core/World.h"
#include "game/GameManager.h"
#include "game/State.h"
#include "track/CreatePlatforms.h"

namespace {

void GameFrame(benchmark::State& state) {
  engine::WorldConfig config;
  config.logToStderr = false;
  engine::World world(config);
  content::BuildGameScene(world);
  bot::Bot player(*bot::BotSkill::Named("perfect"), 1);
  const double dt = 1.0 / 60;
  const engine::GameObject* lastLaid = nullptr;
  uint64_t laid = 0;
  double botSeconds = 0;
  auto frame = [&] {
    const auto t0 = std::chrono::steady_clock::now();
    player.BeforeFrame(world, dt);
    botSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    world.Frame(dt);
    player.AfterFrame(world);
    const auto& modules = CreatePlatforms::Instance().ListPlatforms();
    if (!modules.empty() && modules.back() != lastLaid) {
      lastLaid = modules.back();
      ++laid;
    }
  };
  // the bot presses play (the tutorial first), the boss's opening plays, and the run has been
  // under way for a while: past the first seconds, where pools and lists find their sizes
  for (int i = 0; i < 60 * 40; ++i) frame();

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
  state.counters["distance"] = player.distance();
  // the bot's own look and decision, a part of the frame's time above
  state.counters["bot_us"] = botSeconds * 1e6 / static_cast<double>(measured ? measured : 1);
}

}  // namespace

BENCHMARK(GameFrame)->Name("Game/RunFrame")->Unit(benchmark::kMicrosecond)->Iterations(3600);
BENCHMARK_MAIN();
