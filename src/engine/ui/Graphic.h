#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;
class UiPainter;

// Something drawn in a widget's rectangle, in its colour (straight sRGB alpha), faded by the
// groups above it and tinted by the button that holds it.
class Graphic : public Component {
 public:
  Vec4 color{1};
  // A panel's backdrop: it keeps touches from reaching the controls below it.
  bool raycastTarget = false;

  // Appends the widget's triangles; tint already holds opacity and the button's look.
  virtual void Paint(UiPainter& painter, const RectTransform& rect, const Vec4& tint) = 0;
};

}  // namespace engine
