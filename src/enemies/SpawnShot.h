#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
struct Template;
}

// Fires the template's projectiles; its Shot is called by name from designer data (an attack
// animation, a sequence).
class SpawnShot : public engine::Component {
 public:
  SpawnShot();

  const engine::Template* bullet = nullptr;  // designer-set
  engine::Ref<engine::GameObject> spawn;     // designer-set: where shots start, and their direction

  void Shot();
};
