#pragma once
#include <cstdint>

namespace engine {

// One seedable uniform source per world (xoshiro128**). Integer ranges are inclusive of the
// lower and exclusive of the upper bound; equal bounds give that bound.
class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);

  int Range(int minInclusive, int maxExclusive);
  float Range(float minInclusive, float maxInclusive);
  float Value();  // [0, 1]
  uint32_t NextU32();

 private:
  uint32_t s[4];
};

}  // namespace engine
