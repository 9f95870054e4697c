#pragma once
#include "engine/core/Math.h"

namespace engine {

// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty. The layout keeps one per widget,
// from its own rectangle's space (origin at its pivot) to screen pixels.
struct UiAffine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  UiAffine Then(const UiAffine& inner) const {  // this after inner
    return {a * inner.a + c * inner.b, b * inner.a + d * inner.b, a * inner.c + c * inner.d,
            b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
  }
  float Determinant() const { return a * d - b * c; }
  // Maps a screen point back; false when the map squashes everything to a line or a point.
  bool Invert(Vec2 p, Vec2& out) const {
    const float det = Determinant();
    if (det > -1e-9f && det < 1e-9f) return false;
    const float x = p.x - tx, y = p.y - ty;
    out = {(d * x - c * y) / det, (-b * x + a * y) / det};
    return true;
  }
  // No rotation or shear: text can then be snapped to whole pixels.
  bool AxisAligned() const { return b == 0 && c == 0; }

  static UiAffine Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static UiAffine Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
};

}  // namespace engine
