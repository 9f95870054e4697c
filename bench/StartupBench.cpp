// Start to first frame: the headless game run from nothing to the end of its first frame (and
// out again), as a fresh process each time. The music and effects are made off that path; the
// reference, in the same run, is making all of them on the spot, which the start used to wait
// for, and a process that does nothing.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/SoundBank.h"

extern char** environ;

namespace {

void Run(std::vector<const char*> args) {
  args.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  if (posix_spawn(&pid, args[0], &files, nullptr, const_cast<char* const*>(args.data()), environ) != 0) {
    posix_spawn_file_actions_destroy(&files);
    return;
  }
  posix_spawn_file_actions_destroy(&files);
  int status = 0;
  waitpid(pid, &status, 0);
}

// A first launch: a fresh data folder, whose stored files the start writes.
void BM_FirstLaunch(benchmark::State& state) {
  for (auto _ : state) Run({BRIMVAULT_HEADLESS_EXE, "--frames", "1", "--out", "/dev/null"});
}
BENCHMARK(BM_FirstLaunch)->Name("Startup/HeadlessFirstFrame/FirstLaunch")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// A returning player's start: a data folder the game has already filled.
void BM_ReturningStart(benchmark::State& state) {
  char folder[] = "/tmp/brimvault-startup-XXXXXX";
  if (!mkdtemp(folder)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string data = std::string(folder) + "/data";
  Run({BRIMVAULT_HEADLESS_EXE, "--frames", "1", "--data-dir", data.c_str(), "--out", "/dev/null"});
  for (auto _ : state) Run({BRIMVAULT_HEADLESS_EXE, "--frames", "1", "--data-dir", data.c_str(), "--out", "/dev/null"});
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ReturningStart)->Name("Startup/HeadlessFirstFrame/Returning")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_EmptyProcess(benchmark::State& state) {
  for (auto _ : state) Run({"/bin/true"});
}
BENCHMARK(BM_EmptyProcess)->Name("Startup/Reference/EmptyProcess")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_MakeEveryClip(benchmark::State& state) {
  for (auto _ : state) {
    content::SoundBank bank = content::SoundBank::Make();
    benchmark::DoNotOptimize(bank.tracks.data());
  }
}
BENCHMARK(BM_MakeEveryClip)->Name("Startup/Reference/MakeEveryClipOnTheSpot")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
