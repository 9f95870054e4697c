#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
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

  std::vector<std::string_view> keys;  // the template name of each copy
  std::vector<FreshState> fresh;       // each copy as it was made
};
