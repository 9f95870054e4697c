#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/WorldService.h"

namespace engine {
class World;
}

// The run's pickups in the order they were credited, for the tools that watch a run (the
// headless snapshots). Keeps the latest ones in a fixed ring, so collecting never allocates.
class PickupLedger : public engine::WorldService {
 public:
  struct Entry {
    const char* kind = "";  // the pickup's class name
    engine::Vec3 position{0};
    double time = 0;
  };
  static constexpr size_t kCapacity = 256;

  explicit PickupLedger(engine::World& /*world*/) {}

  void Credited(const char* kind, const engine::Vec3& position, double time);
  // Every credit since the last take, oldest first; `missed` counts those the ring dropped.
  template <class Visit>
  void Take(Visit visit, uint64_t& missed) {
    const uint64_t available = written - taken;
    missed = available > kCapacity ? available - kCapacity : 0;
    for (uint64_t i = taken + missed; i < written; ++i) visit(ring[i % kCapacity]);
    taken = written;
  }
  uint64_t total() const { return written; }

 private:
  std::array<Entry, kCapacity> ring{};
  uint64_t written = 0;
  uint64_t taken = 0;
};
