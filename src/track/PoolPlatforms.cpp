/*
 * Makes the module copies up front and finds them again through an index by template name. Three
 * containers work together: a copy's place in pooledObjects is also its place in fresh and the
 * number stored in copiesByName, so they must grow and be cleared together.
 */
#include "track/PoolPlatforms.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"

void PoolPlatforms::Start() {
  pooledObjects = {};
  copiesByName.clear();
  fresh.clear();
  for (const ObjectPoolPlatform& item : itemsToPool)
    for (int i = 0; i < item.amountToPool && item.objectToPool; ++i) MakeCopy(item);
}

engine::GameObject& PoolPlatforms::MakeCopy(const ObjectPoolPlatform& item) {
  engine::GameObject& copy = world().Instantiate(*item.objectToPool);
  copy.SetActive(false);
  // The size is read before the push, so the third copy made is filed as 2, its place in both
  // lists.
  copiesByName[item.objectToPool->name].push_back(pooledObjects.size());
  pooledObjects.push_back(&copy);
  // Captured after the deactivation, so a restore leaves the root inactive until the module is
  // laid.
  fresh.emplace_back().Capture(copy);
  return copy;
}

engine::GameObject* PoolPlatforms::GetPooledObject(std::string_view tag) {
  if (auto found = copiesByName.find(tag); found != copiesByName.end()) {
    for (const size_t i : found->second) {
      if (i >= pooledObjects.size()) break;  // the list was emptied from outside
      if (pooledObjects[i]->activeSelf()) continue;
      fresh[i].Restore();  // a used module comes back as it was made
      return pooledObjects[i];
    }
  }
  for (const ObjectPoolPlatform& item : itemsToPool)
    if (item.objectToPool && item.objectToPool->name == tag && item.poolExpand) return &MakeCopy(item);
  return nullptr;
}
