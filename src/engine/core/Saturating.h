#pragma once
#include <cstdint>
#include <limits>

namespace engine {

// a + b held at the 32-bit limits instead of wrapping: a total that reaches the top stays there.
inline int32_t SaturatingAdd(int32_t a, int32_t b) {
  int32_t sum;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
}

}  // namespace engine
