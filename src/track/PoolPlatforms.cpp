#include "track/PoolPlatforms.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"

void PoolPlatforms::Start() {
  pooledObjects = {};
  keys.clear();
  fresh.clear();
  for (const ObjectPoolPlatform& item : itemsToPool)
    for (int i = 0; i < item.amountToPool && item.objectToPool; ++i) MakeCopy(item);
}

engine::GameObject& PoolPlatforms::MakeCopy(const ObjectPoolPlatform& item) {
  engine::GameObject& copy = world().Instantiate(*item.objectToPool);
  copy.SetActive(false);
  pooledObjects.push_back(&copy);
  keys.push_back(item.objectToPool->name);  // templates never move, so the name stays valid
  fresh.emplace_back().Capture(copy);
  return copy;
}

engine::GameObject* PoolPlatforms::GetPooledObject(std::string_view tag) {
  for (size_t i = 0; i < pooledObjects.size(); ++i) {
    if (pooledObjects[i]->activeSelf() || keys[i] != tag) continue;
    fresh[i].Restore();  // a used module comes back as it was made
    return pooledObjects[i];
  }
  for (const ObjectPoolPlatform& item : itemsToPool)
    if (item.objectToPool && item.objectToPool->name == tag && item.poolExpand) return &MakeCopy(item);
  return nullptr;
}
