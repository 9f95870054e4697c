#pragma once
#include "engine/core/Component.h"

namespace engine {

// A fade group: the opacity of everything under its object is multiplied by alpha, and
// groups multiply down the tree. With interactable off, no control below it responds.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
};

}  // namespace engine
