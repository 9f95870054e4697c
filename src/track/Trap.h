#pragma once
#include "engine/core/Component.h"

// A trap's trigger: the runner that enters it dies by its "isTrap" routine.
class Trap : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};
