/*
 * Draws a label in two stages. Paint picks the pixel size and has TextLayout break the text into
 * the painter's shared textLines; DrawRuns then places each line and emits a quad per visible
 * glyph. The layout must come first, and the shadow and main passes both reuse its lines. Font
 * metrics are in pixels and the widget's rectangle is in reference units, so lengths are converted
 * between them throughout.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiPainter.h"

namespace engine {

namespace {

void DrawRuns(UiPainter& painter, const Text& label, int px, float unitsPerPixel, Vec2 offset, const Vec4& color,
              const RectTransform& rect) {
  GlyphAtlas& atlas = painter.atlas();
  const std::string_view text = label.text;
  const float lineHeight = atlas.LineHeight(label.face, px) * label.lineSpacing;
  const float ascent = atlas.Ascent(label.face, px);
  const Vec2 min = rect.rectMin(), size = rect.rectSize();
  // The block's height in widget units, from pixel line heights; alignment below works on the
  // block as a whole.
  const float blockHeight = lineHeight * static_cast<float>(painter.textLines.size()) * unitsPerPixel;
  float top;  // the first line's top, in the widget's units
  switch (label.vertical) {
    case Text::Align::End: top = min.y + size.y; break;
    // With y up, the block's top lies its full height above the bottom edge.
    case Text::Align::Start: top = min.y + blockHeight; break;
    default: top = min.y + (size.y + blockHeight) * 0.5f; break;
  }
  const UiAffine& map = painter.map;
  const bool snap = map.AxisAligned();
  for (size_t l = 0; l < painter.textLines.size(); ++l) {
    const TextLayout::Line& line = painter.textLines[l];
    const float w = line.width * unitsPerPixel;
    float x;
    switch (label.horizontal) {
      case Text::Align::Start: x = min.x; break;
      case Text::Align::End: x = min.x + size.x - w; break;
      default: x = min.x + (size.x - w) * 0.5f; break;
    }
    // The first baseline is one ascent below the top; later ones step down by the line height.
    const float baseline = top - (static_cast<float>(l) * lineHeight + ascent) * unitsPerPixel;
    float pen = 0;  // pixels along the line
    // No left neighbour yet, so a line's first glyph gets no kerning.
    int previous = -1;
    const std::string_view run = text.substr(line.begin, line.end - line.begin);
    for (size_t i = 0; i < run.size();) {
      // NextCodepoint moves i forward, which is why the loop has no step of its own.
      const GlyphAtlas::Glyph g = atlas.Get(label.face, px, TextLayout::NextCodepoint(run, i));
      if (previous >= 0) pen += atlas.Kern(label.face, px, previous, g.index);
      previous = g.index;
      // Glyphs without a bitmap, such as spaces, draw nothing but still advance the pen.
      if (g.width > 0) {
        // the glyph box in the widget's units: left/top corner, then the far corner
        const Vec2 topLeft(x + (pen + static_cast<float>(g.x0)) * unitsPerPixel + offset.x,
                           baseline - static_cast<float>(g.y0) * unitsPerPixel + offset.y);
        const Vec2 farCorner = topLeft + Vec2(static_cast<float>(g.width), -static_cast<float>(g.height)) * unitsPerPixel;
        // The glyph box counts y downwards and the widget upwards, so the lower left corner pairs
        // the left x with the far y.
        Vec2 a = map.Apply(Vec2(topLeft.x, farCorner.y));
        Vec2 b = map.Apply(Vec2(farCorner.x, topLeft.y));
        if (snap) {
          // at rest a glyph's texels land on whole pixels, so it stays sharp
          const Vec2 lo(std::round(std::min(a.x, b.x)), std::round(std::min(a.y, b.y)));
          const Vec2 extent(std::abs(b.x - a.x), std::abs(b.y - a.y));
          a = lo;
          // The extent is rounded by itself rather than from both edges, so a glyph's size does
          // not change with its position.
          b = lo + Vec2(std::round(extent.x), std::round(extent.y));
        }
        painter.ScreenQuad(glm::min(a, b), glm::max(a, b), {g.u0, g.v0}, {g.u1, g.v1}, color);
      }
      pen += g.advance;
    }
  }
}

}  // namespace

void Text::Paint(UiPainter& painter, const RectTransform& rect, const Vec4& tint) {
  if (text.empty() || fontSize <= 0) return;
  GlyphAtlas& atlas = painter.atlas();
  if (!atlas.ready()) return;
  // Size 48 at a canvas scale of 0.5 gives 24 pixels, and each pixel is then 2 units; the floor of
  // 1 keeps tiny text valid.
  const int px = std::max(1, static_cast<int>(std::lround(fontSize * painter.canvasScale)));
  const float unitsPerPixel = 1.0f / painter.canvasScale;
  // The wrap width goes in as pixels: 300 units at that scale are 150.
  TextLayout::Lay(atlas, text, face, px, rect.rectSize().x / unitsPerPixel, wrap, painter.textLines);
  const Vec4 main = color * tint;
  if (shadow) {
    Vec4 dark = shadowColor;
    // The shadow fades with the label: 0.55 under a label at half opacity becomes 0.275.
    dark.a *= main.a;
    // In reference units: size 48 drops 2.4, and sizes under 40 use the minimum of 2.
    const float drop = std::max(2.0f, fontSize * 0.05f);
    DrawRuns(painter, *this, px, unitsPerPixel, Vec2(drop * 0.6f, -drop), dark, rect);
  }
  // The label comes after its shadow so that it lies on top.
  DrawRuns(painter, *this, px, unitsPerPixel, Vec2(0), main, rect);
}

}  // namespace engine
