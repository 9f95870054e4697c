#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// The HUD's diamond label: the diamonds the player has to spend, the stored total with what
// this run has found and not yet put away, so a continue's price can be weighed at a glance.
class TextUpdateDiamonds : public engine::Component {
 public:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void Show(bool always);
  engine::Ref<engine::Text> text;
  int64_t shown = -1;
};
