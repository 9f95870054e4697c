#pragma once
#include "engine/core/Math.h"
#include "engine/ui/IconShape.h"

namespace engine {

class UiPainter;

// Draws the game's icons as vector shapes, each in its own colours, fitted and centred in a
// rectangle; tint multiplies every colour (fades and button looks).
class IconPainter {
 public:
  static void Paint(UiPainter& painter, IconShape shape, Vec2 min, Vec2 size, const Vec4& tint);
};

}  // namespace engine
