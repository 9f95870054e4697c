#pragma once
#include "engine/ui/Graphic.h"
#include "engine/ui/IconShape.h"
#include "engine/ui/UiShapeCache.h"

namespace engine {

// A filled rectangle, a rounded one with an optional rim, or one of the game's vector icons
// fitted into the rectangle.
class Image : public Graphic {
 public:
  enum class Shape { Solid, Rounded, Icon };
  Shape shape = Shape::Solid;
  float cornerRadius = 0;  // reference units
  float rimWidth = 0;      // reference units; 0: no rim
  Vec4 rimColor{1};
  IconShape icon = IconShape::None;

  void Paint(UiPainter& painter, const RectTransform& rect, const Vec4& tint) override;

 private:
  UiShapeCache cache;
};

}  // namespace engine
