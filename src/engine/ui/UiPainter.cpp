/*
 * Turns shapes given in a widget's space into triangles at the end of the draw list. A shape
 * method builds its points in the scratch vectors, maps them through `map`, and hands them to a
 * fill or band step that adds the half-clear fringe in screen pixels. The scratch vectors are
 * shared by the shapes, so one outline must be finished before the next is begun. Replay and Keep
 * bracket a run of such shapes: a miss marks where the list stood, and Keep copies what was
 * appended since, so the list must not be cleared between them.
 */
#include "engine/ui/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/ui/GlyphAtlas.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// The shoelace sum: positive for counter-clockwise points with y up, negative for clockwise, 0 for
// an empty outline.
float SignedArea(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0, n = p.size(); i < n; ++i) {
    const Vec2& u = p[i];
    const Vec2& v = p[(i + 1) % n];
    a += u.x * v.y - v.x * u.y;
  }
  return a * 0.5f;
}

// Per vertex, the direction that pushes the outline outwards by one unit along each edge's
// normal (a miter, limited on sharp corners).
void OutwardNormals(const std::vector<Vec2>& p, bool closed, std::vector<Vec2>& out) {
  const size_t n = p.size();
  out.resize(n);
  const float sign = SignedArea(p) >= 0 ? 1.0f : -1.0f;  // counter-clockwise: right of each edge is out
  auto edgeNormal = [&](size_t i, size_t j) {
    Vec2 e = p[j] - p[i];
    const float len = std::sqrt(e.x * e.x + e.y * e.y);
    // A zero normal for a repeated point leaves the direction at that corner to its other edge.
    if (len < 1e-6f) return Vec2(0);
    e /= len;
    return Vec2(e.y, -e.x) * sign;
  };
  for (size_t i = 0; i < n; ++i) {
    const bool hasPrev = closed || i > 0;
    const bool hasNext = closed || i + 1 < n;
    const Vec2 a = hasPrev ? edgeNormal((i + n - 1) % n, i) : Vec2(0);
    const Vec2 b = hasNext ? edgeNormal(i, (i + 1) % n) : Vec2(0);
    Vec2 m = a + b;
    const float len = std::sqrt(m.x * m.x + m.y * m.y);
    // The two normals cancel where the outline doubles straight back, so one edge's own normal
    // stands in and nothing is divided by zero.
    if (len < 1e-6f) {
      out[i] = hasPrev ? a : b;
      continue;
    }
    m /= len;
    // Dividing by the cosine makes each edge move a full unit: at a right angle it is 0.707 and
    // the result is 1.414 long. The floor of 0.35 caps a sharp corner at about 2.86. A zero
    // previous normal also lands on that floor, which is why repeated points must be dropped
    // beforehand.
    const float along = std::max(m.x * (hasPrev ? a.x : b.x) + m.y * (hasPrev ? a.y : b.y), 0.35f);
    out[i] = m / along;
  }
}

}  // namespace

// The determinant is the map's area scale, so its root is the mean length scale: a map that
// doubles both axes has 4, giving 0.5 units per pixel. A collapsed map gives 0.
float UiPainter::PixelInUnits() const {
  const float s = std::sqrt(std::abs(map.Determinant()));
  return s > 1e-6f ? 1.0f / s : 0.0f;
}

UiPainter::Packed UiPainter::Pack(const Vec4& color) { return {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)}; }

uint32_t UiPainter::Vertex(Vec2 p, Vec2 uv, Packed color) {
  list.vertices.push_back({p.x, p.y, uv.x, uv.y, color.r, color.g, color.b, color.a});
  return static_cast<uint32_t>(list.vertices.size() - 1);
}

// Cached vertices are already in screen pixels, so the key has to include the map. On a miss the
// key is stored but `made` stays false, so the cache holds nothing until Keep runs.
bool UiPainter::Replay(UiShapeCache& cache, const UiShapeCache::Key& key) {
  if (cache.Holds(key)) {
    const uint32_t base = static_cast<uint32_t>(list.vertices.size());
    list.vertices.insert(list.vertices.end(), cache.vertices.begin(), cache.vertices.end());
    // Cached indices count from 0, so index 3 replayed into a list of 100 vertices becomes 103.
    for (uint32_t i : cache.indices) list.indices.push_back(base + i);
    return true;
  }
  cache.key = key;
  cache.made = false;
  // The painter has a single pair of marks, so a second miss before Keep would move the start of
  // the first recording.
  keptVertices = list.vertices.size();
  keptIndices = list.indices.size();
  return false;
}

// Shapes index only vertices they appended themselves, all past the mark, so taking the base away
// cannot go below zero.
void UiPainter::Keep(UiShapeCache& cache) const {
  const uint32_t base = static_cast<uint32_t>(keptVertices);
  cache.vertices.assign(list.vertices.begin() + static_cast<std::ptrdiff_t>(keptVertices), list.vertices.end());
  cache.indices.clear();
  for (size_t i = keptIndices; i < list.indices.size(); ++i) cache.indices.push_back(list.indices[i] - base);
  cache.made = true;
}

void UiPainter::ToScreen(std::vector<Vec2>& points) const {
  for (Vec2& p : points) p = map.Apply(p);
}

// A full circle gets 0.9 segments per pixel of radius, held to 12..96, and an arc its share, at
// least 2. A quarter turn at 50 pixels takes 45 / 4, rounded up to 12.
int UiPainter::Segments(float radiusUnits, float angle) const {
  const float px = radiusUnits * std::sqrt(std::abs(map.Determinant()));
  const float full = std::clamp(px * 0.9f, 12.0f, 96.0f);
  return std::clamp(static_cast<int>(std::ceil(full * angle / (2 * kPi))), 2, 96);
}

// Expects screen pixels and a convex outline, since the inside is a fan from the first point. Each
// point becomes two vertices half a pixel either side of the edge: even ones solid, odd ones
// clear.
void UiPainter::FillScreen(const std::vector<Vec2>& p, const Vec4& color) {
  const size_t n = p.size();
  if (n < 3 || color.a <= 0) return;
  std::vector<Vec2>& normals = fringe;
  OutwardNormals(p, true, normals);
  const Vec2 uv(glyphs.solidU(), glyphs.solidV());
  // The clear colour keeps the red, green and blue, so only alpha fades across the fringe and no
  // dark rim appears.
  const Packed solid = Pack(color), clear = Pack(Vec4(color.r, color.g, color.b, 0));
  const uint32_t base = static_cast<uint32_t>(list.vertices.size());
  for (size_t i = 0; i < n; ++i) {
    Vertex(p[i] - normals[i] * 0.5f, uv, solid);
    Vertex(p[i] + normals[i] * 0.5f, uv, clear);
  }
  // Steps over the even, solid vertices: four points give triangles 0-2-4 and 0-4-6.
  for (uint32_t i = 1; i + 1 < n; ++i) {
    list.indices.push_back(base);
    list.indices.push_back(base + 2 * i);
    list.indices.push_back(base + 2 * (i + 1));
  }
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t j = (i + 1) % static_cast<uint32_t>(n);
    const uint32_t a = base + 2 * i, b = base + 2 * j;
    list.indices.insert(list.indices.end(), {a, a + 1, b + 1, a, b + 1, b});
  }
}

// Outer and inner points pair up by index. Each pair becomes four vertices across the band, clear,
// solid, solid, clear, so both long edges fade over one pixel.
void UiPainter::BandScreen(const std::vector<Vec2>& outer, const std::vector<Vec2>& in, bool closed, const Vec4& color) {
  const size_t n = outer.size();
  if (n < 2 || in.size() != n || color.a <= 0) return;
  OutwardNormals(outer, closed, fringe);
  OutwardNormals(in, closed, fringeInner);
  // an open band's inner edge winds like its outer one; the normals of both point away from
  // the band only when the inner edge is bent the same way, so take them against the outer
  const Vec2 uv(glyphs.solidU(), glyphs.solidV());
  const Packed solid = Pack(color), clear = Pack(Vec4(color.r, color.g, color.b, 0));
  const uint32_t base = static_cast<uint32_t>(list.vertices.size());
  for (size_t i = 0; i < n; ++i) {
    Vec2 away = outer[i] - in[i];
    const float len = std::sqrt(away.x * away.x + away.y * away.y);
    away = len > 1e-6f ? away / len : fringe[i];
    const Vec2 no = closed ? fringe[i] : away;
    const Vec2 ni = closed ? fringeInner[i] : away;
    Vertex(outer[i] + no * 0.5f, uv, clear);   // 0
    Vertex(outer[i] - no * 0.5f, uv, solid);   // 1
    Vertex(in[i] + ni * 0.5f, uv, solid);      // 2
    Vertex(in[i] - ni * 0.5f, uv, clear);      // 3
  }
  const uint32_t count = static_cast<uint32_t>(n);
  // Five pairs of an open band have four links; only a closed band joins the last pair to the
  // first.
  const uint32_t last = closed ? count : count - 1;
  for (uint32_t i = 0; i < last; ++i) {
    const uint32_t j = (i + 1) % count;
    const uint32_t a = base + 4 * i, b = base + 4 * j;
    // The three strips between neighbouring pairs are the outer fringe, the body and the inner
    // fringe.
    for (uint32_t k = 0; k < 3; ++k)
      list.indices.insert(list.indices.end(), {a + k, a + k + 1, b + k + 1, a + k, b + k + 1, b + k});
  }
}

namespace {

// Corner arcs that meet (a radius of half the side) leave two points in one place, whose
// edge has no direction; they would make the fringe spike.
void DropRepeats(std::vector<Vec2>& p) {
  // Compacts in place, comparing with the last point kept, so a run of several coincident points
  // shrinks to one.
  size_t kept = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    if (kept > 0) {
      const Vec2 d = p[i] - p[kept - 1];
      if (d.x * d.x + d.y * d.y < 1e-8f) continue;
    }
    p[kept++] = p[i];
  }
  p.resize(kept);
  // The outline is a loop, so its end may not touch its start either, as it does when the radius
  // is half the width.
  while (p.size() > 1) {
    const Vec2 d = p.back() - p.front();
    if (d.x * d.x + d.y * d.y >= 1e-8f) break;
    p.pop_back();
  }
}

}  // namespace

// Gives the points counter-clockwise, still in the widget's space. The radius is held to half the
// shorter side: 15 on a 40 by 20 rectangle becomes 10.
void UiPainter::RoundedOutline(Vec2 min, Vec2 size, float r, std::vector<Vec2>& out) {
  out.clear();
  const Vec2 max = min + size;
  r = std::clamp(r, 0.0f, std::min(size.x, size.y) * 0.5f);
  if (r <= 0) {
    out.insert(out.end(), {min, Vec2(max.x, min.y), max, Vec2(min.x, max.y)});
    return;
  }
  const int segs = Segments(r, kPi * 0.5f);
  const Vec2 centres[4] = {{max.x - r, min.y + r}, {max.x - r, max.y - r}, {min.x + r, max.y - r}, {min.x + r, min.y + r}};
  for (int c = 0; c < 4; ++c) {
    const float start = -kPi * 0.5f + static_cast<float>(c) * kPi * 0.5f;
    // Both ends of each quarter are included, because the straight sides are just the joins
    // between one arc's end and the next one's start.
    for (int s = 0; s <= segs; ++s) {
      const float a = start + kPi * 0.5f * static_cast<float>(s) / static_cast<float>(segs);
      out.push_back(centres[c] + Vec2(std::cos(a), std::sin(a)) * r);
    }
  }
  DropRepeats(out);
}

void UiPainter::Rect(Vec2 min, Vec2 size, const Vec4& color) { RoundedRect(min, size, 0, color); }


void UiPainter::RoundedRect(Vec2 min, Vec2 size, float radius, const Vec4& color) {
  if (size.x <= 0 || size.y <= 0) return;
  RoundedOutline(min, size, radius, outline);
  ToScreen(outline);
  FillScreen(outline, color);
}

void UiPainter::RoundedRim(Vec2 min, Vec2 size, float radius, float width, const Vec4& color) {
  if (size.x <= 0 || size.y <= 0 || width <= 0) return;
  radius = std::clamp(radius, 0.0f, std::min(size.x, size.y) * 0.5f);
  RoundedOutline(min, size, radius, outline);
  // the inner edge follows the outer one point for point, moved in along the same normals
  inner = outline;
  // Done before mapping, so the rim's width is in widget units and scales with the widget.
  // BandScreen later refills the same scratch vector with its own normals.
  OutwardNormals(outline, true, fringeInner);
  for (size_t i = 0; i < inner.size(); ++i) inner[i] -= fringeInner[i] * width;
  ToScreen(outline);
  ToScreen(inner);
  BandScreen(outline, inner, true, color);
}

void UiPainter::Circle(Vec2 centre, float radius, const Vec4& color) {
  if (radius <= 0) return;
  const int segs = Segments(radius, 2 * kPi);
  outline.clear();
  // Stops short of the full turn, whose point would repeat the first.
  for (int s = 0; s < segs; ++s) {
    const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segs);
    outline.push_back(centre + Vec2(std::cos(a), std::sin(a)) * radius);
  }
  ToScreen(outline);
  FillScreen(outline, color);
}

// The band is centred on the radius: radius 10 and width 4 run from 8 to 12. A whole turn becomes
// a closed ring of `segs` points, while a part needs one more to reach its end angle.
void UiPainter::Arc(Vec2 centre, float radius, float width, float a0, float a1, const Vec4& color) {
  const bool full = std::abs(a1 - a0) >= 2 * kPi - 1e-4f;
  const int segs = Segments(radius + width * 0.5f, std::abs(a1 - a0));
  outline.clear();
  inner.clear();
  const int points = full ? segs : segs + 1;
  for (int s = 0; s < points; ++s) {
    const float a = a0 + (a1 - a0) * static_cast<float>(s) / static_cast<float>(segs);
    const Vec2 dir(std::cos(a), std::sin(a));
    outline.push_back(centre + dir * (radius + width * 0.5f));
    // A band wider than twice its radius reaches the centre and stops there instead of turning
    // inside out.
    inner.push_back(centre + dir * std::max(radius - width * 0.5f, 0.0f));
  }
  ToScreen(outline);
  ToScreen(inner);
  BandScreen(outline, inner, full, color);
}

// Draws a rectangle that ends flush at both points; with no length there is no direction, so
// nothing is drawn.
void UiPainter::Line(Vec2 a, Vec2 b, float width, const Vec4& color) {
  Vec2 d = b - a;
  const float len = std::sqrt(d.x * d.x + d.y * d.y);
  if (len < 1e-6f) return;
  d /= len;
  const Vec2 n(-d.y * width * 0.5f, d.x * width * 0.5f);
  const Vec2 quad[4] = {a - n, b - n, b + n, a + n};
  Convex(quad, 4, color);
}

void UiPainter::Convex(const Vec2* points, int count, const Vec4& color) {
  outline.assign(points, points + count);
  ToScreen(outline);
  FillScreen(outline, color);
}

// Takes screen pixels, so `map` is not applied, and adds no fringe: the atlas coverage shapes the
// glyph's edges.
void UiPainter::ScreenQuad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, const Vec4& color) {
  // atlas rows run top down, the screen's y runs up: the quad's top takes the glyph's top row
  const Packed c = Pack(color);
  const uint32_t a = Vertex({min.x, min.y}, {uvMin.x, uvMax.y}, c);
  const uint32_t b = Vertex({max.x, min.y}, {uvMax.x, uvMax.y}, c);
  const uint32_t e = Vertex({max.x, max.y}, {uvMax.x, uvMin.y}, c);
  const uint32_t d = Vertex({min.x, max.y}, {uvMin.x, uvMin.y}, c);
  list.indices.insert(list.indices.end(), {a, b, e, a, e, d});
}

}  // namespace engine
