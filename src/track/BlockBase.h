#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
struct Template;
}  // namespace engine

// What a module can offer: a coin row and trap templates.
class BlockBase : public engine::Component {
 public:
  const engine::Template* coins = nullptr;         // designer-set: the coin row template
  engine::Ref<engine::GameObject> coinsGroup;      // the module's own copy of it
  std::vector<const engine::Template*> traps;      // designer-set; may be empty
  engine::Component* fall = nullptr;                // designer-set: switched on as the module falls away
};
