#pragma once

namespace engine {
struct Template;
}

// One template of the effect pool: how many copies to make up front, and whether more may be
// made when none is free.
struct ObjectPoolItem {
  int amountToPool = 0;
  const engine::Template* objectToPool = nullptr;
  bool poolExpand = false;
};
