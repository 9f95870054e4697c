#pragma once

namespace engine {
struct Template;
}

// One template of the module pool, with the same meaning as an effect pool entry.
struct ObjectPoolPlatform {
  int amountToPool = 0;
  const engine::Template* objectToPool = nullptr;
  bool poolExpand = false;
  // For an expandable entry: copies built up front but left asleep (no Awake, no OnEnable), so
  // that a long session's memory is taken at the start. The pool wakes one only where it would
  // otherwise make a new copy, so the game plays exactly as if it were made there.
  int amountToReserve = 0;
};
