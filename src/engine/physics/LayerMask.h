#pragma once
#include <cstdint>

namespace engine {

// Which layers a query or a body sees: bit i stands for GameObject::layer i (0..31).
struct LayerMask {
  static constexpr uint32_t All = 0xFFFFFFFFu;
  // Objects on this layer are skipped by queries that use the default mask.
  static constexpr int IgnoreRaycast = 2;
  static constexpr uint32_t DefaultRaycast = All & ~(1u << IgnoreRaycast);

  static constexpr uint32_t Of(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }
};

// Whether a query sees trigger volumes: as the physics world's queriesHitTriggers says, or
// not, or always.
enum class QueryTriggers : uint8_t { UseGlobal, Ignore, Collide };

}  // namespace engine
