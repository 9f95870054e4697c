#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

// Shows one obstacle set-up each time its module is laid; later set-ups only once the run's
// difficulty allows them.
class EnableObjects : public engine::Component {
 public:
  std::vector<engine::GameObject*> objects;  // designer-set

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void HideAll();
};
