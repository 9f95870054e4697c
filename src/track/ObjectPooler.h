#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "track/ObjectPoolItem.h"

namespace engine {
class GameObject;
}

// The effect pool, keyed by the templates' tags. A copy is free while inactive; the caller
// places and activates it, and the effect hands itself back by deactivating when it has played.
class ObjectPooler : public engine::Component {
 public:
  static inline engine::Ref<ObjectPooler> instance;

  std::vector<engine::GameObject*> pooledObjects;  // every copy made, in the order of making
  std::vector<ObjectPoolItem> itemsToPool;         // designer-set

  // A free copy carrying the tag, or a new one from an expandable template, or nothing.
  engine::GameObject* GetPooledObject(std::string_view tag);

  void Awake() override;
  void Start() override;

 private:
  engine::GameObject& MakeCopy(const ObjectPoolItem& item);
};
