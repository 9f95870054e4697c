// A whole frame of the game's own scene while a run is under way, with the bot steering it so
// that the run stays alive: every component, the routines, the physics step, the camera rig,
// the interface and the null audio device's mixing, as a player's device runs them; the game's
// own share is reported apart from the bot's and the mixing's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "AllocationCounter.h"
#include "BotRun.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/GameObject.h"
#include "game/GameManager.h"
#include "game/State.h"
#include "track/CreatePlatforms.h"

namespace {

using Clock = std::chrono::steady_clock;

// The null device, with the time its mixing takes counted: a phone's device mixes on a thread
// of its own, so that share is no part of the game's frame.
class TimedNullDevice final : public engine::AudioDevice {
 public:
  explicit TimedNullDevice(engine::Mixer& mixer) : device(mixer) {}
  void Advance(double realSeconds) override {
    const auto start = Clock::now();
    device.Advance(realSeconds);
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
  }
  const char* name() const override { return device.name(); }
  double seconds = 0;

 private:
  engine::NullAudioDevice device;
};

void GameFrame(benchmark::State& state) {
  bench::BotRun run;
  auto& audio = run.world.Get<engine::AudioSystem>();
  auto timed = std::make_unique<TimedNullDevice>(audio.mixer());
  TimedNullDevice& mixing = *timed;
  audio.SetDevice(std::move(timed));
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
  mixing.seconds = 0;
  double frameSeconds = 0;
  const uint64_t before = bench::allocations;

  for (auto _ : state) {
    const auto start = Clock::now();
    frame();
    frameSeconds += std::chrono::duration<double>(Clock::now() - start).count();
    ++measured;
  }
  // read before the counters are set: adding each one allocates
  const uint64_t allocated = bench::allocations - before;
  state.counters["frames"] = static_cast<double>(measured);
  state.counters["allocs_per_frame"] = static_cast<double>(allocated) / static_cast<double>(measured ? measured : 1);
  state.counters["playing"] = GameManager::Instance().Stategame() == State::playing ? 1 : 0;
  state.counters["modules_laid"] = static_cast<double>(laid - laidBefore);
  state.counters["distance"] = run.player.distance();
  // the frame's time above in three: the game's own, the bot's look and decision, and the null
  // device's mixing
  const double perFrame = 1e6 / static_cast<double>(measured ? measured : 1);
  state.counters["game_us"] = (frameSeconds - botSeconds - mixing.seconds) * perFrame;
  state.counters["bot_us"] = botSeconds * perFrame;
  state.counters["mix_us"] = mixing.seconds * perFrame;
}

}  // namespace

BENCHMARK(GameFrame)->Name("Game/RunFrame")->Unit(benchmark::kMicrosecond)->Iterations(3600);
BENCHMARK_MAIN();
