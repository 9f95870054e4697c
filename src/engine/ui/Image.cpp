/*
 * Paints the image's shape through a cache: a key made of its inputs is tried first, and the
 * triangles are built only when that fails.
 */
#include "engine/ui/Image.h"

#include "engine/ui/IconPainter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPainter.h"

namespace engine {

void Image::Paint(UiPainter& painter, const RectTransform& rect, const Vec4& tint) {
  const Vec4 fill = color * tint;
  const Vec4 rim = rimColor * tint;
  const Vec2 min = rect.rectMin(), size = rect.rectSize();
  const UiAffine& m = painter.map;
  // everything the triangles are made from
  const UiShapeCache::Key key = {static_cast<float>(shape), static_cast<float>(icon), min.x, min.y, size.x, size.y,
                                 cornerRadius, rimWidth, fill.r, fill.g, fill.b, fill.a, rim.r, rim.g, rim.b, rim.a,
                                 m.a, m.b, m.c, m.d, m.tx, m.ty, painter.canvasScale};
  // A field that alters the triangles has to be in the key, or a change to it would replay the old
  // ones.
  if (painter.Replay(cache, key)) return;
  switch (shape) {
    case Shape::Solid:
      painter.Rect(rect.rectMin(), rect.rectSize(), fill);
      break;
    case Shape::Rounded:
      painter.RoundedRect(rect.rectMin(), rect.rectSize(), cornerRadius, fill);
      if (rimWidth > 0) painter.RoundedRim(rect.rectMin(), rect.rectSize(), cornerRadius, rimWidth, rimColor * tint);
      break;
    case Shape::Icon:
      IconPainter::Paint(painter, icon, rect.rectMin(), rect.rectSize(), fill);
      break;
  }
  // Comes after the drawing, so that the triangles just made are there to store.
  painter.Keep(cache);
}

}  // namespace engine
