#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Light;
class MeshRenderer;
}  // namespace engine

// Dresses a track module in the vault's look of the moment (SceneMood) each time the module is
// laid: its floors, walls and curve marker take the look's surface and colours, its torches
// the look's light.
class ModuleMood : public engine::Component {
 public:
  // designer-set
  int type = 1;  // the module's own type, from 1
  std::vector<engine::MeshRenderer*> floors, walls, markers;

  void OnEnable() override;

 private:
  std::vector<engine::Light*> lights;
  bool lightsFound = false;
};
