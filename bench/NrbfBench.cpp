// The missions file codec: a real-size file read and written (target: under 20 us each), and
// the reader's throughput on large graphs (target: at least 100 MB/s).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/storage/NrbfNestedListReader.h"
#include "engine/storage/NrbfNestedListWriter.h"
#include "engine/storage/NrbfReader.h"
#include "engine/storage/NrbfWriter.h"

namespace {

using namespace engine;

const NrbfNestedList::Field missionFields[] = {{"completed", NrbfPrimitiveType::Boolean},
                                               {"progress", NrbfPrimitiveType::Int32}};

// What the game holds for its saved missions: lines of steps, each completed or not, with
// its progress.
struct Step {
  bool completed;
  std::int32_t progress;
};
using Lines = std::vector<std::vector<Step>>;

Lines MakeLines(int lines, int steps) {
  Lines state(lines);
  for (int line = 0; line < lines; ++line) {
    for (int step = 0; step < steps; ++step) {
      state[line].push_back({step < line, line * 1000 + step * 37});
    }
  }
  return state;
}

NrbfNestedList ToList(const Lines& state) {
  NrbfNestedList list;
  list.libraryName = "Brimvault, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
  list.entryClass = "Missions";
  list.arrayMember = "missionDates";
  list.itemClass = "MissionDate";
  list.itemFields.assign(std::begin(missionFields), std::end(missionFields));
  for (const auto& line : state) {
    list.itemCounts.push_back(static_cast<std::int32_t>(line.size()));
    for (const Step& step : line) {
      list.itemValues.push_back(NrbfPrimitive::Boolean(step.completed));
      list.itemValues.push_back(NrbfPrimitive::Int32(step.progress));
    }
  }
  return list;
}

std::vector<std::uint8_t> MissionsFile(int lines, int steps) {
  return NrbfNestedListWriter::Write(ToList(MakeLines(lines, steps))).value();
}

// The game's load: parse, then take every step's two values by name.
void BM_ReadMissions(benchmark::State& state) {
  const std::vector<std::uint8_t> file = MissionsFile(4, 5);
  for (auto _ : state) {
    const NrbfReadResult result = NrbfReader::Read(file);
    auto list = NrbfNestedListReader::Read(result.Graph(), "missionDates", missionFields);
    benchmark::DoNotOptimize(list);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
  state.SetLabel("4 lines x 5 steps, target < 20 us");
}
BENCHMARK(BM_ReadMissions);

// The game's save: from its state to the file's bytes.
void BM_WriteMissions(benchmark::State& state) {
  const Lines lines = MakeLines(4, 5);
  for (auto _ : state) {
    auto bytes = NrbfNestedListWriter::Write(ToList(lines));
    benchmark::DoNotOptimize(bytes);
  }
  state.SetLabel("4 lines x 5 steps, target < 20 us");
}
BENCHMARK(BM_WriteMissions);

// A million small objects: the reader's worst case per byte (a record, a reference and an
// id to resolve for every 19 bytes).
void BM_ReadLargeObjectGraph(benchmark::State& state) {
  const std::vector<std::uint8_t> file = MissionsFile(2000, 500);
  for (auto _ : state) {
    const NrbfReadResult result = NrbfReader::Read(file);
    benchmark::DoNotOptimize(result.Graph().ObjectCount());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
  state.SetLabel(std::to_string(file.size() >> 20) + " MiB, target >= 100 MB/s");
}
BENCHMARK(BM_ReadLargeObjectGraph)->Unit(benchmark::kMillisecond);

// Strings and primitive arrays: text checked as UTF-8, numbers read in bulk.
void BM_ReadLargeTextAndNumbers(benchmark::State& state) {
  NrbfWriter out;
  out.SerializationHeader(1);
  constexpr std::int32_t strings = 100000;
  out.ArraySingleString(1, strings);
  for (std::int32_t i = 0; i < strings; ++i) {
    out.BinaryObjectString(10 + i, "Colete " + std::to_string(i) + " livros na masmorra, ação ✓");
  }
  out.ArraySinglePrimitive(2, 1000000, NrbfPrimitiveType::Int32);
  for (std::int32_t i = 0; i < 1000000; ++i) out.Primitive(NrbfPrimitive::Int32(i * 7));
  out.MessageEnd();
  // The root must be reachable: the string array is object 1.
  const std::vector<std::uint8_t> file = out.TakeBytes();
  for (auto _ : state) {
    const NrbfReadResult result = NrbfReader::Read(file);
    benchmark::DoNotOptimize(result.Graph().ObjectCount());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
  state.SetLabel(std::to_string(file.size() >> 20) + " MiB, target >= 100 MB/s");
}
BENCHMARK(BM_ReadLargeTextAndNumbers)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
