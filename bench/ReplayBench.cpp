// What recording costs a frame, as a browser's frames give it: a new frame time every frame
// and a finger on the move, into a file on the temporary folder; the allocations made while
// capturing (none: the block is made when the recording starts).
// What a seek costs in the theatre: a minute of a bot's session played again from the start
// without drawing, the world made anew first, in frames of play a second; beside it, in the
// same run, the same frames played back as the headless host plays a recording (a world made
// once, then frame after frame), the most a seek from the start could reach.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "AllocationCounter.h"
#include "BotRun.h"
#include "bot/Replay.h"
#include "bot/ReplayPlayer.h"
#include "bot/ReplayRecorder.h"
#include "content/GameScene.h"
#include "engine/core/World.h"
#include "hosts/common/ReplayTheatre.h"
#include "hosts/common/ReplayTheatreSound.h"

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

constexpr uint64_t kMinute = 3600;  // frames of 1/60 s

std::filesystem::path BenchFolder(const char* what) {
  return std::filesystem::temp_directory_path() / ("brimvault-bench-" + std::to_string(::getpid()) + "-" + what);
}

// A bot's session of 70 s (its opening, deaths and continues), recorded as a host records one.
bool RecordSession(bot::Replay& out, std::string& error) {
  const std::filesystem::path folder = BenchFolder("session");
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "session.replay").string();
  {
    engine::WorldConfig config = bench::QuietConfig();
    config.seed = 4;
    config.dataDir = (folder / "data").string();
    std::filesystem::create_directories(config.dataDir);
    engine::World world(config);
    world.input().screenWidth = 1080;
    world.input().screenHeight = 1920;
    bot::ReplayRecorder recorder;
    if (!recorder.Start(world, config.seed, path, error)) return false;
    bot::Bot player(*bot::BotSkill::Named("casual"), config.seed);
    player.onPress = [&recorder](std::string_view control) { recorder.Press(control); };
    content::BuildGameScene(world);
    for (int f = 0; f < 70 * 60; ++f) {
      player.BeforeFrame(world, bench::BotRun::kDt);
      recorder.Capture(world.input(), bench::BotRun::kDt);
      world.Frame(bench::BotRun::kDt);
      player.AfterFrame(world);
    }
    if (!recorder.Finish()) {
      error = "cannot write the session's recording";
      return false;
    }
  }
  const bool read = bot::Replay::Read(path, out, error);
  std::filesystem::remove_all(folder);
  return read;
}

const bot::Replay* Session(benchmark::State& state) {
  static bot::Replay session;
  static std::string error;
  static const bool made = RecordSession(session, error);
  if (!made) state.SkipWithError(error.c_str());
  return made ? &session : nullptr;
}

// A seek to a minute in, from the start: the theatre stands at the end, so it makes its world
// anew first. Its sound is set as the viewer sets it: the seek renders the recorded world's
// mixer too, so that the sound is in step where it lands.
void SeekMinute(benchmark::State& state) {
  const bot::Replay* session = Session(state);
  if (!session) return;
  const std::filesystem::path folder = BenchFolder("theatre");
  hosts::ReplayTheatreSound sound;
  hosts::ReplayTheatre theatre(*session, folder.string());
  theatre.SetSound(&sound);
  std::string error;
  if (!theatre.Start(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  uint64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    theatre.Seek(theatre.frames(), error);
    state.ResumeTiming();
    if (!theatre.Seek(kMinute, error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    frames += kMinute;
  }
  state.counters["play_frames_per_s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  std::filesystem::remove_all(folder);
}

// The reference: the same minute played back in a world made once, as the headless host plays
// a recording (the scene's building left out of the time).
void PlayMinute(benchmark::State& state) {
  const bot::Replay* session = Session(state);
  if (!session) return;
  const std::filesystem::path folder = BenchFolder("played");
  uint64_t frames = 0;
  std::string error;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    bot::ReplayPlayer player(*session);
    player.PrepareDataDir(folder.string(), error);
    auto world = std::make_unique<engine::World>(
        engine::WorldConfig{session->seed, folder.string(), session->language, false});
    world->input().screenWidth = session->width;
    world->input().screenHeight = session->height;
    content::BuildGameScene(*world);
    state.ResumeTiming();
    for (uint64_t f = 0; f < kMinute; ++f) world->Frame(player.Apply(*world, f));
    frames += kMinute;
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.counters["play_frames_per_s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  std::filesystem::remove_all(folder);
}

}  // namespace

BENCHMARK(SeekMinute)->Name("Replay/SeekMinute")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PlayMinute)->Name("Replay/PlayMinuteReference")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CaptureFrame)->Name("Replay/CaptureFrame")->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
