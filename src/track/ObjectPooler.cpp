/*
 * Fills the pool in Start and serves requests by scanning for an inactive copy with the wanted
 * tag. Handing one out does not mark it: until the caller activates it, the same copy can be
 * returned again.
 */
#include "track/ObjectPooler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"

void ObjectPooler::Awake() { instance = this; }

void ObjectPooler::Start() {
  pooledObjects = {};
  for (const ObjectPoolItem& item : itemsToPool)
    for (int i = 0; i < item.amountToPool && item.objectToPool; ++i) MakeCopy(item);
}

engine::GameObject& ObjectPooler::MakeCopy(const ObjectPoolItem& item) {
  engine::GameObject& copy = world().Instantiate(*item.objectToPool);
  copy.SetActive(false);
  pooledObjects.push_back(&copy);
  return copy;
}

engine::GameObject* ObjectPooler::GetPooledObject(std::string_view tag) {
  for (engine::GameObject* copy : pooledObjects)
    if (!copy->activeSelf() && copy->tag == tag) return copy;
  // Reached when no copy of the tag is free; the pool then grows by one, if an entry for the tag
  // allows it.
  for (const ObjectPoolItem& item : itemsToPool)
    if (item.objectToPool && item.objectToPool->tag == tag && item.poolExpand) return &MakeCopy(item);
  return nullptr;
}
