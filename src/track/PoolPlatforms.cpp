/*
 * Builds the track's module copies at the start and hands out inactive ones by template name.
 * pooledObjects and fresh run in step: place i in one belongs to place i in the other, and
 * copiesByName holds those places. Sleeping reserves join these lists only once MakeCopy wakes
 * them.
 */
#include "track/PoolPlatforms.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"

void PoolPlatforms::Start() {
  pooledObjects = {};
  copiesByName.clear();
  fresh.clear();
  reservedByName.clear();
  if (holder) world().Destroy(*holder);
  // Three pooled and two reserved copies ask for room for five, so waking the reserves later need
  // not move either list.
  size_t most = 0;
  for (const ObjectPoolPlatform& item : itemsToPool)
    if (item.objectToPool) most += size_t(std::max(item.amountToPool, 0) + std::max(item.amountToReserve, 0));
  pooledObjects.reserve(most);
  fresh.reserve(most);
  for (const ObjectPoolPlatform& item : itemsToPool)
    for (int i = 0; i < item.amountToPool && item.objectToPool; ++i) MakeCopy(item);
  // Reserves come after all up-front copies: MakeCopy takes a sleeping copy first and would
  // otherwise use them up at once.
  for (const ObjectPoolPlatform& item : itemsToPool) {
    if (!item.objectToPool || !item.poolExpand || item.amountToReserve <= 0) continue;
    copiesByName[item.objectToPool->name].reserve(size_t(std::max(item.amountToPool, 0) + item.amountToReserve));
    for (int i = 0; i < item.amountToReserve; ++i) Reserve(item);
  }
}

void PoolPlatforms::Reserve(const ObjectPoolPlatform& item) {
  if (!holder) {
    engine::GameObject& h = world().CreateObject("PoolPlatforms reserve");
    h.SetActive(false);
    holder = engine::Ref<engine::GameObject>(h);
  }
  // under an inactive parent the copy is built without a single moment of its own
  std::vector<engine::GameObject*>& reserved = reservedByName[item.objectToPool->name];
  reserved.push_back(&world().Instantiate(*item.objectToPool, holder.Get()));
}

engine::GameObject* PoolPlatforms::WakeReserved(std::string_view name) {
  const auto found = reservedByName.find(name);
  if (found == reservedByName.end() || found->second.empty() || !holder) return nullptr;
  engine::GameObject& copy = *found->second.back();
  found->second.pop_back();
  // Becoming a root, at the origin like a fresh copy, runs its Awakes and OnEnables in the
  // order an instantiation would.
  copy.SetParent(nullptr);
  return &copy;
}

engine::GameObject& PoolPlatforms::MakeCopy(const ObjectPoolPlatform& item) {
  engine::GameObject* woken = WakeReserved(item.objectToPool->name);
  engine::GameObject& copy = woken ? *woken : world().Instantiate(*item.objectToPool);
  // Switched off before the capture, so the record holds an inactive root and a later Restore does
  // not switch the module on.
  copy.SetActive(false);
  // The size before the push is the new copy's place.
  copiesByName[item.objectToPool->name].push_back(pooledObjects.size());
  pooledObjects.push_back(&copy);
  fresh.emplace_back().Capture(copy);
  return copy;
}

// The module comes back inactive. Until the caller activates it, it still counts as free and the
// same name would return it again.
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
