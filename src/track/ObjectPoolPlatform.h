#pragma once

namespace engine {
struct Template;
}

// One template of the module pool, with the same meaning as an effect pool entry.
struct ObjectPoolPlatform {
  int amountToPool = 0;
  const engine::Template* objectToPool = nullptr;
  bool poolExpand = false;
};
