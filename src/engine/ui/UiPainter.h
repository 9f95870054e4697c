#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiAffine.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiShapeCache.h"

namespace engine {

class GlyphAtlas;

// Appends anti-aliased shapes to a draw list: every filled outline gets a one-pixel fringe
// that fades to nothing, so edges are smooth without multisampling. Shapes are given in a
// widget's own space and mapped to the screen by `map`; the scratch outlines are kept, so a
// steady frame allocates nothing.
class UiPainter {
 public:
  UiPainter(UiDrawList& list, GlyphAtlas& atlas) : list(list), glyphs(atlas) {}

  UiAffine map;  // the current widget's space to screen pixels
  float canvasScale = 1;  // screen pixels per reference unit, which text is rasterised at
  std::vector<TextLayout::Line> textLines;  // scratch for the labels

  void Rect(Vec2 min, Vec2 size, const Vec4& color);
  void RoundedRect(Vec2 min, Vec2 size, float radius, const Vec4& color);
  // A band of the given width inside the rounded rectangle's edge.
  void RoundedRim(Vec2 min, Vec2 size, float radius, float width, const Vec4& color);
  void Circle(Vec2 centre, float radius, const Vec4& color);
  // An arc band from angle a0 to a1 (radians, counter-clockwise from +x).
  void Arc(Vec2 centre, float radius, float width, float a0, float a1, const Vec4& color);
  void Line(Vec2 a, Vec2 b, float width, const Vec4& color);
  // A convex outline, points in either winding order.
  void Convex(const Vec2* points, int count, const Vec4& color);
  // A textured quad in screen pixels (glyphs).
  void ScreenQuad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, const Vec4& color);

  // Appends the cache's triangles when it holds those of the key and returns true; otherwise
  // returns false, and the shapes painted until Keep(cache) are what the cache then holds.
  bool Replay(UiShapeCache& cache, const UiShapeCache::Key& key);
  void Keep(UiShapeCache& cache) const;

  GlyphAtlas& atlas() { return glyphs; }
  UiDrawList& drawList() { return list; }
  // one screen pixel in the current widget's units (for fringes and hairlines)
  float PixelInUnits() const;

 private:
  // A colour as the vertices carry it, rounded to bytes once for a whole shape.
  struct Packed {
    uint8_t r, g, b, a;
  };
  static Packed Pack(const Vec4& color);
  uint32_t Vertex(Vec2 p, Vec2 uv, Packed color);
  void FillScreen(const std::vector<Vec2>& outline, const Vec4& color);
  void BandScreen(const std::vector<Vec2>& outer, const std::vector<Vec2>& inner, bool closed, const Vec4& color);
  void RoundedOutline(Vec2 min, Vec2 size, float radius, std::vector<Vec2>& out);
  int Segments(float radiusUnits, float angle) const;
  void ToScreen(std::vector<Vec2>& points) const;

  UiDrawList& list;
  GlyphAtlas& glyphs;
  std::vector<Vec2> outline, inner, fringe, fringeInner;
  size_t keptVertices = 0, keptIndices = 0;  // where the shapes being recorded began
};

}  // namespace engine
