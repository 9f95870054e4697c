#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "hosts/headless/BotHook.h"
#include "hosts/headless/FrameHook.h"

namespace hosts {

// Watches a long bot session for what wears a game down over hours: the process's resident
// memory (at the start, after the 100th run and after the last), the frame rate, and every log
// line at warning level or above. It empties the world's log each frame, so the log itself
// never grows. Snapshots get a "soak" section.
class SoakHook : public FrameHook {
 public:
  explicit SoakHook(const BotHook& player) : player(player) {}

  void Begin(engine::World& world) override;
  void AfterFrame(engine::World& world) override;
  void Snapshot(engine::World& world, nlohmann::json& snapshot) override;

  // The runs after which memory is measured as the base of the growth.
  int baseRun = 100;

 private:
  const BotHook& player;
  uint64_t rssStart = 0, rssBase = 0, rssEnd = 0;
  int baseAt = -1;
  int endAt = 0;  // the runs ended when rssEnd was read
  uint64_t frames = 0;
  std::chrono::steady_clock::time_point wallStart;
  int warnings = 0;
  std::vector<std::string> warningLines;  // the first few
};

// The process's resident memory in bytes, or 0 where it cannot be read.
uint64_t ResidentBytes();

}  // namespace hosts
