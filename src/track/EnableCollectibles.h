#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

// Shows one coin group or, now and then, one power-up each time its module is laid.
class EnableCollectibles : public engine::Component {
 public:
  std::vector<engine::GameObject*> coins;     // designer-set: alternative coin groups
  std::vector<engine::GameObject*> powerUps;  // designer-set: alternative pickups

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void HideAll();
};
