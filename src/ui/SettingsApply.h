#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// Puts the player's stored choices into effect from the start of the scene, and again each
// time one changes: vibration on or off, the frame-rate label shown or not. It lives on an
// object that is always active.
class SettingsApply : public engine::Component {
 public:
  engine::Ref<engine::GameObject> fps;  // designer-set: the frame-rate label's object

  void Start() override;
  void Update() override;

 private:
  uint32_t seen = 0;
};
