/*
 * Paints a widget's rectangle as a plain fill, a rounded fill or an icon, using the bounds from
 * the last layout.
 */
#include "engine/ui/Image.h"

#include "engine/ui/IconPainter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPainter.h"

namespace engine {

void Image::Paint(UiPainter& painter, const RectTransform& rect, const Vec4& tint) {
  const Vec4 fill = color * tint;
  switch (shape) {
    case Shape::Solid:
      painter.Rect(rect.rectMin(), rect.rectSize(), fill);
      break;
    case Shape::Rounded:
      painter.RoundedRect(rect.rectMin(), rect.rectSize(), cornerRadius, fill);
      // Drawn after the fill so that it stays on top; it takes the tint but not the image's own
      // colour.
      if (rimWidth > 0) painter.RoundedRim(rect.rectMin(), rect.rectSize(), cornerRadius, rimWidth, rimColor * tint);
      break;
    case Shape::Icon:
      IconPainter::Paint(painter, icon, rect.rectMin(), rect.rectSize(), fill);
      break;
  }
}

}  // namespace engine
