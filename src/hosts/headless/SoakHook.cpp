#include "hosts/headless/SoakHook.h"

#include <cstdio>
#include <unistd.h>

#include "engine/core/World.h"

namespace hosts {

uint64_t ResidentBytes() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  unsigned long long size = 0, resident = 0;
  const int read = std::fscanf(f, "%llu %llu", &size, &resident);
  std::fclose(f);
  if (read != 2) return 0;
  // statm counts in pages, so 2560 resident pages of 4096 bytes give 10485760.
  return resident * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
}

void SoakHook::Begin(engine::World&) {
  rssStart = ResidentBytes();
  wallStart = std::chrono::steady_clock::now();
}

void SoakHook::AfterFrame(engine::World& world) {
  ++frames;
  for (const engine::LogLine& line : world.log().TakeLines()) {
    if (line.level < engine::LogLevel::Warning) continue;
    ++warnings;
    if (warningLines.size() < 20) warningLines.push_back(std::string(engine::LogLevelName(line.level)) + ": " + line.text);
  }
  // memory is read as each run ends, so the base and the end are read at the same moment of a
  // run, and the end is not swollen by the snapshot being built around it
  const int runs = player.bot().deaths();
  if (runs == endAt) return;
  endAt = runs;
  rssEnd = ResidentBytes();
  if (baseAt < 0 && runs >= baseRun) {
    baseAt = runs;
    rssBase = rssEnd;
  }
}

void SoakHook::Snapshot(engine::World& world, nlohmann::json& snapshot) {
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  // a session that ended no run has no run's end to read it at
  const uint64_t end = endAt > 0 ? rssEnd : ResidentBytes();
  nlohmann::json soak = {{"runs", player.bot().deaths()},
                         {"frames", frames},
                         {"seconds", wall},
                         {"fps", wall > 0 ? static_cast<double>(frames) / wall : 0.0},
                         {"rssStart", rssStart},
                         {"rssEnd", end},
                         {"warnings", warnings},
                         {"liveComponents", world.liveComponentCount()},
                         {"roots", world.Roots().size()},
                         {"warningLines", warningLines}};
  if (baseAt >= 0) {
    soak["baseRun"] = baseAt;
    soak["rssBase"] = rssBase;
    soak["growth"] = rssBase ? (static_cast<double>(end) - static_cast<double>(rssBase)) / static_cast<double>(rssBase) : 0.0;
  }
  snapshot["soak"] = soak;
}

}  // namespace hosts
