#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// The root of a screen layout. Its object's RectTransform covers the screen; the layout is
// made on a reference of 1080x1920 units and scaled to fit the screen whole, so a taller or
// wider portrait screen gets more room at its edges, never a cut-off control. Canvases draw
// in sortOrder, lowest first.
class Canvas : public Component {
 public:
  Vec2 referenceResolution{1080, 1920};
  int sortOrder = 0;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
