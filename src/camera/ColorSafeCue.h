#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// A dressing on a hazard or a pickup that is shown only to a player who asked for colour-safe
// cues: the hazard's black and yellow bands, the pickup's bright ring on the ground, so that
// neither is told from the other by its colour alone. It follows the stored choice, however
// it changed, and as its owner comes back out of a pool.
class ColorSafeCue : public engine::Component {
 public:
  engine::Ref<engine::GameObject> cue;  // designer-set: the dressing, a child of this object

  void OnEnable() override;
  void Update() override;

 private:
  uint32_t seen = 0;
};
