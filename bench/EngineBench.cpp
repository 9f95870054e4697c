// One frame of the engine with a scene's worth of trivial components and running routines.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/core/World.h"

namespace {

// Times one World frame over 1000 objects that each have a plain update and 100 that each run a
// coroutine. Half of those coroutines resume on the next frame and half wait 0.05 s, three frames
// at this step. The world is built and warmed up before the timed loop.
class Ticker : public engine::Component {
 public:
  void Update() override { ++ticks; }
  int ticks = 0;
};

class Looper : public engine::Component {
 public:
  engine::Routine Loop() {
    for (;;) {
      ++laps;
      co_await engine::NextFrame{};
    }
  }
  engine::Routine Wait() {
    for (;;) co_await engine::Seconds(0.05);
  }
  int laps = 0;
};

void Frame1000(benchmark::State& state) {
  engine::WorldConfig config;
  config.logToStderr = false;
  engine::World world(config);
  for (int i = 0; i < 1000; ++i) world.CreateObject("ticker").AddComponent<Ticker>();
  for (int i = 0; i < 100; ++i) {
    auto& looper = world.CreateObject("looper").AddComponent<Looper>();
    looper.StartRoutine(i % 2 ? looper.Loop() : looper.Wait());
  }
  for (int i = 0; i < 120; ++i) world.Frame(1.0 / 60);  // past every first-frame start-up

  uint64_t frames = 0;
  const uint64_t before = bench::allocations;
  for (auto _ : state) {
    world.Frame(1.0 / 60);
    ++frames;
  }
  // C++17 evaluates the right side of an assignment first, so the entry this adds to the counters
  // isn't itself counted.
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::allocations - before) / static_cast<double>(frames ? frames : 1);
}

}  // namespace

BENCHMARK(Frame1000)->Name("Engine/Frame1000")->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
