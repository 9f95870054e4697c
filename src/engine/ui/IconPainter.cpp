/*
 * Draws icons by stacking flat-coloured polygons, discs, arcs and strokes, later ones over earlier
 * ones. Paint picks the shape's list of pieces, and Pen turns their positions and sizes from icon
 * space into the rectangle, multiplies the colours by the tint and hands them to the UiPainter.
 * Nothing is kept between calls. Outlines with dents are put together from overlapping convex
 * parts, so the order of the calls within an icon is part of its look.
 */
#include "engine/ui/IconPainter.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/ui/UiColor.h"
#include "engine/ui/UiPainter.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Icon space: the centre of the rectangle is (0, 0) and the shorter side spans -1..1.
struct Pen {
  UiPainter& p;
  Vec2 centre;
  // Half the rectangle's shorter side, so one step in icon space has the same length across and
  // up.
  float unit;
  Vec4 tint;

  Vec2 At(float x, float y) const { return centre + Vec2(x, y) * unit; }
  Vec4 C(uint32_t hex, float a = 1) const { return Rgb(hex, a) * tint; }
  // Scales the corners into a buffer of 16 and fills them as one polygon. The list has to be
  // convex and no longer than the buffer; the longest here, the shield's, has seven corners.
  void Poly(std::initializer_list<Vec2> pts, uint32_t hex, float a = 1) {
    Vec2 buf[16];
    int n = 0;
    for (const Vec2& q : pts) buf[n++] = At(q.x, q.y);
    p.Convex(buf, n, C(hex, a));
  }
  void Circle(float x, float y, float r, uint32_t hex, float a = 1) { p.Circle(At(x, y), r * unit, C(hex, a)); }
  void Arc(float x, float y, float r, float w, float a0, float a1, uint32_t hex) {
    p.Arc(At(x, y), r * unit, w * unit, a0, a1, C(hex));
  }
  // A stroke with round ends: a disc half the stroke's width in radius sits on both end points.
  // Strokes that share an end point, as in the arrows and the check mark, are joined by those
  // discs without a notch.
  void Line(float x0, float y0, float x1, float y1, float w, uint32_t hex) {
    p.Line(At(x0, y0), At(x1, y1), w * unit, C(hex));
    p.Circle(At(x0, y0), w * unit * 0.5f, C(hex));
    p.Circle(At(x1, y1), w * unit * 0.5f, C(hex));
  }
  // Takes the lower left and upper right corners and passes on the first with the size between
  // them, so x0 and y0 must be the smaller values: Pause's left bar, -0.6 to -0.15 by -0.75 to
  // 0.75, is 0.45 wide and 1.5 high.
  void Box(float x0, float y0, float x1, float y1, float r, uint32_t hex, float a = 1) {
    p.RoundedRect(At(x0, y0), Vec2(x1 - x0, y1 - y0) * unit, r * unit, C(hex, a));
  }
};

void Speaker(Pen& d) {
  d.Box(-0.85f, -0.32f, -0.35f, 0.32f, 0.06f, 0xfff6e5);
  d.Poly({{-0.42f, -0.32f}, {0.08f, -0.78f}, {0.08f, 0.78f}, {-0.42f, 0.32f}}, 0xfff6e5);
}

void Note(Pen& d) {
  d.Circle(-0.45f, -0.55f, 0.25f, 0xfff6e5);
  d.Circle(0.5f, -0.4f, 0.25f, 0xfff6e5);
  d.Poly({{-0.28f, -0.55f}, {-0.16f, -0.55f}, {-0.16f, 0.62f}, {-0.28f, 0.58f}}, 0xfff6e5);
  d.Poly({{0.67f, -0.4f}, {0.79f, -0.4f}, {0.79f, 0.8f}, {0.67f, 0.76f}}, 0xfff6e5);
  d.Poly({{-0.28f, 0.42f}, {0.79f, 0.62f}, {0.79f, 0.86f}, {-0.28f, 0.66f}}, 0xfff6e5);
}

// Shared by the cup and the trophy, which differ in their colours and in the trophy's handles.
void CupShape(Pen& d, uint32_t body, uint32_t shade) {
  d.Poly({{-0.62f, 0.75f}, {0.62f, 0.75f}, {0.42f, 0.0f}, {0.2f, -0.18f}, {-0.2f, -0.18f}, {-0.42f, 0.0f}}, body);
  d.Poly({{-0.62f, 0.75f}, {0.62f, 0.75f}, {0.58f, 0.6f}, {-0.58f, 0.6f}}, shade);
  d.Box(-0.09f, -0.6f, 0.09f, -0.15f, 0.02f, body);
  d.Box(-0.45f, -0.85f, 0.45f, -0.58f, 0.08f, shade);
}

}  // namespace

void IconPainter::Paint(UiPainter& painter, IconShape shape, Vec2 min, Vec2 size, const Vec4& tint) {
  // A 200 by 80 rectangle at (0, 0) gives centre (100, 40) and unit 40, so the icon covers x from
  // 60 to 140 and the rest of the width stays empty.
  Pen d{painter, min + size * 0.5f, std::min(size.x, size.y) * 0.5f, tint};
  switch (shape) {
    case IconShape::None:
      break;
    case IconShape::Coin:
      d.Circle(0, 0, 0.95f, 0xc98a12);
      // The face sits 0.03 above the rim's centre, which leaves an edge 0.12 thick at the bottom
      // and 0.06 at the top.
      d.Circle(0, 0.03f, 0.86f, 0xffcc33);
      d.Arc(0, 0.03f, 0.62f, 0.1f, 0, 2 * kPi, 0xe0a322);
      d.Box(-0.11f, -0.38f, 0.11f, 0.44f, 0.08f, 0xe0a322);
      d.Circle(-0.42f, 0.45f, 0.12f, 0xfff3b0);
      break;
    case IconShape::Diamond:
      d.Poly({{-0.95f, 0.3f}, {-0.52f, 0.8f}, {0.52f, 0.8f}, {0.95f, 0.3f}, {0, -0.92f}}, 0x5fd0f5);
      d.Poly({{-0.95f, 0.3f}, {-0.52f, 0.8f}, {0.52f, 0.8f}, {0.95f, 0.3f}}, 0xc9f6ff);
      d.Poly({{-0.3f, 0.3f}, {0.3f, 0.3f}, {0, -0.92f}}, 0x9beaff);
      d.Poly({{-0.52f, 0.8f}, {-0.2f, 0.8f}, {-0.3f, 0.3f}, {-0.95f, 0.3f}}, 0xffffff, 0.9f);
      break;
    case IconShape::Book:
      d.Box(-0.72f, -0.88f, 0.72f, 0.88f, 0.1f, 0x8f3326);
      d.Box(-0.56f, -0.78f, 0.66f, 0.8f, 0.06f, 0xb5473a);
      d.Box(0.5f, -0.74f, 0.7f, 0.76f, 0.03f, 0xf3e6c8);
      d.Box(-0.72f, -0.88f, -0.5f, 0.88f, 0.06f, 0x6e241b);
      d.Box(-0.3f, 0.25f, 0.36f, 0.45f, 0.04f, 0xffd25e);
      break;
    case IconShape::Cup:
      CupShape(d, 0xd7dbe6, 0xa6abb9);
      break;
    case IconShape::Trophy:
      // The handles are half rings, drawn first so that the bowl paints over the parts it
      // overlaps.
      d.Arc(-0.55f, 0.35f, 0.3f, 0.13f, kPi * 0.5f, kPi * 1.5f, 0xe0a322);
      d.Arc(0.55f, 0.35f, 0.3f, 0.13f, -kPi * 0.5f, kPi * 0.5f, 0xe0a322);
      CupShape(d, 0xffcc33, 0xe0a322);
      break;
    case IconShape::Hammer:
      d.Line(-0.62f, -0.78f, 0.2f, 0.2f, 0.22f, 0x9a6a3c);
      d.Poly({{-0.2f, 0.38f}, {0.3f, 0.88f}, {0.88f, 0.3f}, {0.38f, -0.2f}}, 0x9aa0ad);
      d.Poly({{0.3f, 0.88f}, {0.42f, 0.76f}, {0.0f, 0.34f}, {-0.2f, 0.38f}}, 0xd0d4de);
      break;
    case IconShape::Shield:
      d.Poly({{-0.78f, 0.8f}, {0.78f, 0.8f}, {0.78f, 0.05f}, {0.4f, -0.55f}, {0, -0.92f}, {-0.4f, -0.55f}, {-0.78f, 0.05f}},
             0x2f78c8);
      d.Poly({{-0.62f, 0.66f}, {0.62f, 0.66f}, {0.62f, 0.08f}, {0.3f, -0.44f}, {0, -0.74f}, {-0.3f, -0.44f}, {-0.62f, 0.08f}},
             0x63b8ff);
      d.Box(-0.08f, -0.55f, 0.08f, 0.55f, 0.03f, 0xe8f5ff);
      d.Box(-0.45f, 0.12f, 0.45f, 0.28f, 0.03f, 0xe8f5ff);
      break;
    case IconShape::Lock:
      d.Arc(0, 0.2f, 0.4f, 0.17f, 0, kPi, 0xd8d2c4);
      // The two legs are centred on x = -0.4 and 0.4, the arc's radius, and carry its ends down
      // behind the body, which is drawn after them.
      d.Box(-0.57f, 0.05f, -0.23f, 0.22f, 0, 0xd8d2c4);
      d.Box(0.23f, 0.05f, 0.57f, 0.22f, 0, 0xd8d2c4);
      d.Box(-0.72f, -0.88f, 0.72f, 0.2f, 0.14f, 0xc9a24a);
      d.Box(-0.72f, -0.88f, 0.72f, -0.72f, 0.08f, 0x9c7a2e);
      d.Circle(0, -0.28f, 0.15f, 0x3a2a14);
      d.Poly({{-0.07f, -0.3f}, {0.07f, -0.3f}, {0.1f, -0.62f}, {-0.1f, -0.62f}}, 0x3a2a14);
      break;
    case IconShape::Pause:
      d.Box(-0.6f, -0.75f, -0.15f, 0.75f, 0.12f, 0xfff6e5);
      d.Box(0.15f, -0.75f, 0.6f, 0.75f, 0.12f, 0xfff6e5);
      break;
    case IconShape::SoundOn:
      Speaker(d);
      d.Arc(0.08f, 0, 0.42f, 0.13f, -0.9f, 0.9f, 0xfff6e5);
      d.Arc(0.08f, 0, 0.75f, 0.13f, -0.9f, 0.9f, 0xfff6e5);
      break;
    case IconShape::SoundOff:
      Speaker(d);
      d.Line(0.35f, -0.32f, 0.85f, 0.32f, 0.14f, 0xff6b5e);
      d.Line(0.35f, 0.32f, 0.85f, -0.32f, 0.14f, 0xff6b5e);
      break;
    case IconShape::MusicOn:
      Note(d);
      break;
    case IconShape::MusicOff:
      Note(d);
      d.Line(-0.85f, -0.85f, 0.85f, 0.85f, 0.16f, 0xff6b5e);
      break;
    case IconShape::Podium:
      d.Box(-0.3f, -0.85f, 0.3f, 0.45f, 0.05f, 0xffcc33);
      d.Box(-0.92f, -0.85f, -0.32f, 0.05f, 0.05f, 0xd7dbe6);
      d.Box(0.32f, -0.85f, 0.92f, -0.2f, 0.05f, 0xcd8a4e);
      d.Poly({{0, 0.95f}, {0.1f, 0.72f}, {-0.1f, 0.72f}}, 0xfff6e5);
      d.Circle(0, 0.68f, 0.13f, 0xfff6e5);
      break;
    case IconShape::Play:
      d.Poly({{-0.5f, -0.8f}, {0.8f, 0}, {-0.5f, 0.8f}}, 0xfff6e5);
      break;
    case IconShape::ArrowLeft:
      d.Line(0.35f, 0.75f, -0.35f, 0, 0.26f, 0xfff6e5);
      d.Line(-0.35f, 0, 0.35f, -0.75f, 0.26f, 0xfff6e5);
      break;
    case IconShape::ArrowRight:
      d.Line(-0.35f, 0.75f, 0.35f, 0, 0.26f, 0xfff6e5);
      d.Line(0.35f, 0, -0.35f, -0.75f, 0.26f, 0xfff6e5);
      break;
    case IconShape::Distance:
      d.Line(-0.55f, -0.85f, -0.55f, 0.82f, 0.14f, 0xd8d2c4);
      d.Poly({{-0.5f, 0.85f}, {0.75f, 0.6f}, {0.75f, 0.05f}, {-0.5f, 0.25f}}, 0xff7a45);
      d.Poly({{-0.5f, 0.85f}, {0.1f, 0.73f}, {0.1f, 0.15f}, {-0.5f, 0.25f}}, 0xffa060);
      d.Box(-0.85f, -0.92f, -0.2f, -0.78f, 0.05f, 0xd8d2c4);
      break;
    case IconShape::Video:
      d.Box(-0.9f, -0.6f, 0.45f, 0.6f, 0.15f, 0xfff6e5);
      d.Poly({{0.5f, -0.12f}, {0.92f, -0.45f}, {0.92f, 0.45f}, {0.5f, 0.12f}}, 0xfff6e5);
      d.Poly({{-0.42f, -0.3f}, {0.05f, 0}, {-0.42f, 0.3f}}, 0x2e2350);
      break;
    case IconShape::Check:
      d.Line(-0.65f, 0, -0.2f, -0.5f, 0.24f, 0x7ee07e);
      d.Line(-0.2f, -0.5f, 0.7f, 0.6f, 0.24f, 0x7ee07e);
      break;
    case IconShape::Close:
      d.Line(-0.55f, -0.55f, 0.55f, 0.55f, 0.22f, 0xfff6e5);
      d.Line(-0.55f, 0.55f, 0.55f, -0.55f, 0.22f, 0xfff6e5);
      break;
    case IconShape::Speed:
      // Two overlapping triangles make the bolt, whose outline is not convex and so cannot be one
      // Poly.
      d.Poly({{0.2f, 0.95f}, {-0.6f, -0.1f}, {-0.05f, -0.1f}}, 0xffb347);
      d.Poly({{-0.25f, 0.15f}, {0.6f, 0.15f}, {-0.2f, -0.95f}}, 0xffb347);
      break;
    case IconShape::Hand:
      d.Circle(0, 0.1f, 0.42f, 0xfff6e5);
      d.Arc(0, 0.1f, 0.68f, 0.08f, 0, 2 * kPi, 0xfff6e5);
      break;
    case IconShape::Gear:
      // eight square teeth round a wheel with a hole through its middle
      for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * kPi / 4, c = std::cos(a), s = std::sin(a);
        // r runs outwards along the tooth and t across it, turned by a: for i = 2, a quarter turn,
        // at(0.9, 0.13) lands on (-0.13, 0.9).
        const auto at = [&](float r, float t) { return Vec2(c * r - s * t, s * r + c * t); };
        d.Poly({at(0.5f, -0.17f), at(0.9f, -0.13f), at(0.9f, 0.13f), at(0.5f, 0.17f)}, 0xfff6e5);
      }
      // Covers the inner ends of the teeth, which start at 0.5.
      d.Circle(0, 0, 0.66f, 0xfff6e5);
      // The hole is a dark disc painted on the wheel, not an opening in it.
      d.Circle(0, 0, 0.27f, 0x2e2350);
      break;
    case IconShape::Globe:
      d.Arc(0, 0, 0.8f, 0.12f, 0, 2 * kPi, 0xfff6e5);
      d.Line(-0.8f, 0, 0.8f, 0, 0.1f, 0xfff6e5);
      d.Line(0, -0.8f, 0, 0.8f, 0.1f, 0xfff6e5);
      // Half the length of these chords is sqrt(0.8 * 0.8 - 0.42 * 0.42), about 0.68, so they end
      // on the ring.
      d.Line(-0.68f, 0.42f, 0.68f, 0.42f, 0.08f, 0xfff6e5);
      d.Line(-0.68f, -0.42f, 0.68f, -0.42f, 0.08f, 0xfff6e5);
      break;
  }
}

}  // namespace engine
