// What recording costs a frame, as a browser's frames give it: a new frame time every frame
// and a finger on the move, into a file on the temporary folder; the allocations made while
// capturing (none: the block is made when the recording starts).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "AllocationCounter.h"
#include "bot/ReplayRecorder.h"
#include "engine/core/World.h"

namespace {

void CaptureFrame(benchmark::State& state) {
  engine::WorldConfig config;
  config.logToStderr = false;
  engine::World world(config);
  engine::Input& input = world.input();
  const std::string path = (std::filesystem::temp_directory_path() / ("brimvault-bench-" + std::to_string(::getpid()) + ".replay")).string();
  auto recorder = std::make_unique<bot::ReplayRecorder>();
  std::string error;
  if (!recorder->Start(world, 1, path, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  uint64_t frames = 0, allocations = 0, bytes = 0;
  input.FingerDown(0, {540, 900});
  for (auto _ : state) {
    // a recording of a few minutes at a time, so the size cap never stops the lines
    if (recorder->frames() == 20000) {
      state.PauseTiming();
      bytes += recorder->file().bytes();
      recorder = std::make_unique<bot::ReplayRecorder>();
      recorder->Start(world, 1, path, error);
      state.ResumeTiming();
    }
    input.FingerMove(0, {540.f + static_cast<float>(frames % 200), 900});
    if (frames % 90 == 0) input.PressKey(engine::Key::Left);
    const uint64_t before = bench::allocations;
    recorder->Capture(input, 1.0 / 60 + static_cast<double>(frames % 7) * 1e-5);
    allocations += bench::allocations - before;
    input.EndFrame();
    ++frames;
  }
  bytes += recorder->file().bytes();
  recorder.reset();
  std::filesystem::remove(path);
  const double n = static_cast<double>(frames ? frames : 1);
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
  state.counters["bytes_per_frame"] = static_cast<double>(bytes) / n;
}

}  // namespace

BENCHMARK(CaptureFrame)->Name("Replay/CaptureFrame")->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
