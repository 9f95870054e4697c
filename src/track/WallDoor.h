#pragma once
#include "engine/core/Component.h"

namespace engine {
class Animator;
}

// A door that opens, lever first, as the runner arrives.
class WallDoor : public engine::Component {
 public:
  engine::Animator* laver = nullptr;  // designer-set
  engine::Animator* door = nullptr;   // designer-set

  void OnTriggerEnter(engine::Collider& other) override;
};
