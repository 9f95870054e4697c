// The game's own missions file path, from its saved state to bytes and back (target: under
// 20 us each for 4 lines of 5 steps). The codec's own numbers are in NrbfBench.
#include <benchmark/benchmark.h>

#include <vector>

#include "progress/MissionsFile.h"

namespace {

std::vector<Missions> SavedState() {
  std::vector<Missions> missions(4);
  for (int line = 0; line < 4; ++line) {
    for (int step = 0; step < 5; ++step) missions[line].missionDates.emplace_back(step < line, line * 100 + step * 7);
  }
  return missions;
}

void BM_MissionsFileWrite(benchmark::State& state) {
  const std::vector<Missions> missions = SavedState();
  for (auto _ : state) {
    std::vector<std::uint8_t> bytes = MissionsFile::Write(missions);
    benchmark::DoNotOptimize(bytes);
  }
  state.SetLabel("4 lines x 5 steps, target < 20 us");
}
BENCHMARK(BM_MissionsFileWrite);

void BM_MissionsFileRead(benchmark::State& state) {
  const std::vector<std::uint8_t> bytes = MissionsFile::Write(SavedState());
  for (auto _ : state) {
    MissionsFile::ReadResult read = MissionsFile::Read(bytes);
    benchmark::DoNotOptimize(read);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
  state.SetLabel("4 lines x 5 steps, target < 20 us");
}
BENCHMARK(BM_MissionsFileRead);

}  // namespace

BENCHMARK_MAIN();
