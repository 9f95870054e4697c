/*
 * Spreads a 64-bit seed over four words of state and steps them to draw 32-bit numbers. Integer
 * and float draws alike go through NextU32, so the same seed and the same calls repeat the same
 * sequence.
 */
#include "engine/core/Random.h"

namespace engine {

namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void Random::Seed(uint64_t seed) {
  uint64_t x = seed;
  uint64_t a = SplitMix(x), b = SplitMix(x);
  s[0] = static_cast<uint32_t>(a);
  s[1] = static_cast<uint32_t>(a >> 32);
  s[2] = static_cast<uint32_t>(b);
  s[3] = static_cast<uint32_t>(b >> 32);
}

uint32_t Random::NextU32() {
  const uint32_t result = Rotl(s[1] * 5, 7) * 9;
  const uint32_t t = s[1] << 9;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 11);
  return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first, as the difference can overflow an int. A span of 3 gives a limit of 4294967295,
  // so just the topmost draw is thrown away and drawn again.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // rejection keeps every value equally likely
  const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
  uint64_t v;
  do v = NextU32(); while (v >= limit);
  return static_cast<int>(minInclusive + static_cast<int64_t>(v % span));
}

// 24 bits fit a float exactly, and dividing by the largest such value makes 1 reachable.
float Random::Value() { return static_cast<float>(NextU32() >> 8) / static_cast<float>((1u << 24) - 1); }

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace engine
