#pragma once
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "track/FreshState.h"
#include "track/ObjectPoolPlatform.h"

namespace engine {
class GameObject;
}

// The module pool, keyed by the name of the template each copy was made from. A copy handed
// out again is first put back as it was when it was made (pieces shown or hidden, poses), so
// that a reused module looks and behaves like a fresh one.
class PoolPlatforms : public engine::Component {
 public:
  std::vector<engine::GameObject*> pooledObjects;  // every copy made, in the order of making
  std::vector<ObjectPoolPlatform> itemsToPool;     // designer-set

  // A free module made from the named template, or a new one from an expandable entry, or nothing.
  engine::GameObject* GetPooledObject(std::string_view tag);

  void Start() override;

 private:
  engine::GameObject& MakeCopy(const ObjectPoolPlatform& item);
  // A copy built asleep under the inactive holder, or the newest such copy woken as a root.
  void Reserve(const ObjectPoolPlatform& item);
  engine::GameObject* WakeReserved(std::string_view name);

  // The copies of each template name, as places in pooledObjects in the order of making: a
  // lookup walks only the copies of its name, earliest first. Template names never move.
  std::unordered_map<std::string_view, std::vector<size_t>> copiesByName;
  std::vector<FreshState> fresh;  // each copy as it was made
  // The copies built asleep, by template name; they stand under an inactive holder object
  // until woken, so nothing of theirs runs or shows.
  std::unordered_map<std::string_view, std::vector<engine::GameObject*>> reservedByName;
  engine::Ref<engine::GameObject> holder;
};
