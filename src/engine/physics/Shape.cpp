#include "engine/physics/Shape.h"

#include <cmath>
#include <limits>
#include <utility>

namespace engine {

namespace {

constexpr float kTiny = 1e-12f;
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// A capsule cast stops once it is this close to touching (in the shape's own frame, so the
// track's large coordinates do not blur it).
constexpr float kSweepTolerance = 1e-5f;
constexpr int kSweepIterations = 24;

Vec3 ToLocal(const glm::mat3& axes, const Vec3& v) {
  return {glm::dot(axes[0], v), glm::dot(axes[1], v), glm::dot(axes[2], v)};
}
Vec3 ToWorld(const glm::mat3& axes, const Vec3& v) { return axes[0] * v.x + axes[1] * v.y + axes[2] * v.z; }

Vec3 SafeNormal(const Vec3& v, const Vec3& fallback) {
  const float lengthSquared = glm::dot(v, v);
  return lengthSquared > 1e-24f ? v / std::sqrt(lengthSquared) : fallback;
}

// Any unit vector at right angles to v.
Vec3 Perpendicular(const Vec3& v) {
  const Vec3 other = std::abs(v.y) < 0.9f ? kUp : kRight;
  return SafeNormal(glm::cross(v, other), kForward);
}

float ClosestParamPointSegment(const Vec3& p, const Vec3& a, const Vec3& u) {
  const float uu = glm::dot(u, u);
  if (uu <= kTiny) return 0;
  return glm::clamp(glm::dot(p - a, u) / uu, 0.0f, 1.0f);
}

// Closest points of the segments p1 + s d1 and p2 + t d2 (Ericson, Real-Time Collision
// Detection, 5.1.9).
void ClosestParamsSegmentSegment(const Vec3& p1, const Vec3& d1, const Vec3& p2, const Vec3& d2, float& s,
                                 float& t) {
  const Vec3 r = p1 - p2;
  const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
  if (a <= kTiny && e <= kTiny) {
    s = t = 0;
    return;
  }
  if (a <= kTiny) {
    s = 0;
    t = glm::clamp(f / e, 0.0f, 1.0f);
    return;
  }
  const float c = glm::dot(d1, r);
  if (e <= kTiny) {
    t = 0;
    s = glm::clamp(-c / a, 0.0f, 1.0f);
    return;
  }
  const float b = glm::dot(d1, d2);
  const float denom = a * e - b * b;
  s = denom > 1e-7f * a * e ? glm::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
  t = (b * s + f) / e;
  if (t < 0) {
    t = 0;
    s = glm::clamp(-c / a, 0.0f, 1.0f);
  } else if (t > 1) {
    t = 1;
    s = glm::clamp((b - c) / a, 0.0f, 1.0f);
  }
}

// The parameter of the point of segment a + s u (s in 0..1) nearest to the box [-e, e]. The
// squared distance is a convex sum of one piecewise quadratic per axis, so its slope is
// piecewise linear and rising: walk the pieces between the points where the segment crosses a
// face plane and stop at the first where the slope reaches zero.
float ClosestParamSegmentBox(const Vec3& a, const Vec3& u, const Vec3& e) {
  float breaks[8];
  int count = 0;
  breaks[count++] = 0;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(u[i]) <= kTiny) continue;
    for (const float bound : {-e[i], e[i]}) {
      const float s = (bound - a[i]) / u[i];
      if (s > 0 && s < 1) breaks[count++] = s;
    }
  }
  breaks[count++] = 1;
  for (int i = 1; i < count; ++i)  // insertion sort: at most eight values
    for (int j = i; j > 0 && breaks[j - 1] > breaks[j]; --j) std::swap(breaks[j - 1], breaks[j]);
  for (int k = 0; k + 1 < count; ++k) {
    const float lo = breaks[k], hi = breaks[k + 1];
    const float mid = 0.5f * (lo + hi);
    float slope = 0, offset = 0;  // half the derivative is slope * s + offset on this piece
    for (int i = 0; i < 3; ++i) {
      const float p = a[i] + mid * u[i];
      if (p > e[i]) {
        slope += u[i] * u[i];
        offset += u[i] * (a[i] - e[i]);
      } else if (p < -e[i]) {
        slope += u[i] * u[i];
        offset += u[i] * (a[i] + e[i]);
      }
    }
    if (slope <= kTiny) return mid;  // flat here: inside the box, or level with it
    const float s = -offset / slope;
    if (s <= lo) return lo;
    if (s < hi) return s;
  }
  return 1;
}

// Nearest points of a segment a-b (or a point, a == b) and a shape's core, both given and
// returned relative to the shape's centre.
struct CorePair {
  float distance;
  Vec3 onMover;
  Vec3 onTarget;
};

CorePair CoreDistance(const Shape& s, const Vec3& a, const Vec3& b) {
  switch (s.type) {
    case ShapeType::Sphere: {
      const Vec3 p = a + (b - a) * ClosestParamPointSegment(Vec3(0), a, b - a);
      return {glm::length(p), p, Vec3(0)};
    }
    case ShapeType::Capsule: {
      const Vec3 ta = -s.axes[1] * s.halfHeight;
      const Vec3 td = s.axes[1] * (2 * s.halfHeight);
      float u = 0, v = 0;
      ClosestParamsSegmentSegment(a, b - a, ta, td, u, v);
      const Vec3 p = a + (b - a) * u, q = ta + td * v;
      return {glm::length(p - q), p, q};
    }
    case ShapeType::Box:
      break;
  }
  const Vec3 la = ToLocal(s.axes, a), lu = ToLocal(s.axes, b) - la;
  const Vec3 lp = la + lu * ClosestParamSegmentBox(la, lu, s.halfExtents);
  const Vec3 lq = glm::clamp(lp, -s.halfExtents, s.halfExtents);
  return {glm::length(lp - lq), ToWorld(s.axes, lp), ToWorld(s.axes, lq)};
}

// Signed distance from a point (relative to the centre) to the shape, negative inside, with
// the outward normal and the nearest surface point.
float SignedDistance(const Shape& s, const Vec3& p, Vec3& normal, Vec3& surface) {
  switch (s.type) {
    case ShapeType::Sphere: {
      normal = SafeNormal(p, kUp);
      surface = normal * s.radius;
      return glm::length(p) - s.radius;
    }
    case ShapeType::Capsule: {
      const Vec3 a = s.SegmentA() - s.center, u = s.axes[1] * (2 * s.halfHeight);
      const Vec3 q = a + u * ClosestParamPointSegment(p, a, u);
      normal = SafeNormal(p - q, Perpendicular(s.axes[1]));
      surface = q + normal * s.radius;
      return glm::length(p - q) - s.radius;
    }
    case ShapeType::Box:
      break;
  }
  const Vec3 lp = ToLocal(s.axes, p);
  const Vec3& e = s.halfExtents;
  const Vec3 d = glm::abs(lp) - e;
  if (d.x > 0 || d.y > 0 || d.z > 0) {
    const Vec3 lq = glm::clamp(lp, -e, e);
    normal = ToWorld(s.axes, SafeNormal(lp - lq, kUp));
    surface = ToWorld(s.axes, lq);
    return glm::length(lp - lq);
  }
  const int axis = d.x > d.y ? (d.x > d.z ? 0 : 2) : (d.y > d.z ? 1 : 2);
  Vec3 ln(0), lq = lp;
  ln[axis] = lp[axis] >= 0 ? 1.0f : -1.0f;
  lq[axis] = ln[axis] * e[axis];
  normal = ToWorld(s.axes, ln);
  surface = ToWorld(s.axes, lq);
  return d[axis];
}

// First t >= 0 at which the ray o + t d (d unit) meets a sphere of radius r at the origin.
// The half chord comes from the ray's closest approach, not from b*b - c, which loses most of
// its digits when the ray starts far away.
bool RaySphere(const Vec3& o, const Vec3& d, float r, float& t) {
  const float b = glm::dot(o, d);
  if (b > 0 && glm::dot(o, o) > r * r) return false;
  const Vec3 closest = o - d * b;
  const float halfChordSquared = r * r - glm::dot(closest, closest);
  if (halfChordSquared < 0) return false;
  t = std::max(-b - std::sqrt(halfChordSquared), 0.0f);
  return true;
}

// First t >= 0 at which the ray meets the capsule p-q of radius r; the ray starts outside it.
bool RayCapsule(const Vec3& o, const Vec3& d, const Vec3& p, const Vec3& q, float r, float& out) {
  float best = kInfinity, t = 0;
  const Vec3 ab = q - p;
  const float abab = glm::dot(ab, ab);
  if (abab > kTiny) {
    const Vec3 m = o - p;
    const float md = glm::dot(m, ab) / abab, dd = glm::dot(d, ab) / abab;
    const Vec3 mp = m - ab * md, dp = d - ab * dd;  // parts across the axis
    const float a = glm::dot(dp, dp);
    if (a > kTiny) {
      // across the axis the ray is a line past the axis; from its closest approach, as above
      const float tClosest = -glm::dot(mp, dp) / a;
      const Vec3 closest = mp + dp * tClosest;
      const float halfChordSquared = (r * r - glm::dot(closest, closest)) / a;
      if (halfChordSquared >= 0) {
        t = tClosest - std::sqrt(halfChordSquared);
        const float along = md + t * dd;
        if (t >= 0 && along >= 0 && along <= 1) best = t;
      }
    }
  }
  if (RaySphere(o - p, d, r, t) && t < best) best = t;
  if (RaySphere(o - q, d, r, t) && t < best) best = t;
  if (best == kInfinity) return false;
  out = best;
  return true;
}

// A sphere of radius r (0 for a ray) moving from o along the unit d against the box [-e, e],
// in the box's frame: the box grown by r, then the rounded edges and corners as capsules
// (Ericson, 5.5.7). The start lies outside the rounded box.
bool SweepSphereBox(const Vec3& o, const Vec3& d, float maxT, const Vec3& e, float r, float& out, int& entryAxis) {
  float tmin = 0, tmax = maxT;
  entryAxis = -1;
  for (int i = 0; i < 3; ++i) {
    const float lo = -e[i] - r, hi = e[i] + r;
    if (std::abs(d[i]) < kTiny) {
      if (o[i] < lo || o[i] > hi) return false;
      continue;
    }
    const float inv = 1.0f / d[i];
    float t1 = (lo - o[i]) * inv, t2 = (hi - o[i]) * inv;
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > tmin) {
      tmin = t1;
      entryAxis = i;
    }
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  if (r <= 0) {
    out = tmin;
    return true;
  }
  const Vec3 p = o + d * tmin;
  int outside = 0;
  Vec3 corner;
  for (int i = 0; i < 3; ++i) {
    corner[i] = p[i] >= 0 ? e[i] : -e[i];
    if (std::abs(p[i]) > e[i]) ++outside;
  }
  if (outside <= 1) {  // a face: the grown box is the rounded box there
    out = tmin;
    return true;
  }
  float best = kInfinity, t = 0;
  for (int i = 0; i < 3; ++i) {
    // in an edge region only the edge along the axis that is within the box counts
    if (outside == 2 && std::abs(p[i]) > e[i]) continue;
    Vec3 far = corner;
    far[i] = -corner[i];
    if (RayCapsule(o, d, corner, far, r, t) && t < best) best = t;
  }
  if (best == kInfinity || best > maxT) return false;
  out = best;
  return true;
}

}  // namespace

Shape Shape::Box(const Vec3& center, const Quat& rotation, const Vec3& halfExtents) {
  Shape s;
  s.type = ShapeType::Box;
  s.center = center;
  s.axes = glm::mat3_cast(glm::normalize(rotation));
  s.halfExtents = glm::abs(halfExtents);
  return s;
}

Shape Shape::Sphere(const Vec3& center, float radius) {
  Shape s;
  s.type = ShapeType::Sphere;
  s.center = center;
  s.radius = std::abs(radius);
  return s;
}

Shape Shape::Capsule(const Vec3& a, const Vec3& b, float radius) {
  Shape s;
  s.type = ShapeType::Capsule;
  s.center = (a + b) * 0.5f;
  const Vec3 axis = SafeNormal(b - a, kUp);
  const Vec3 side = Perpendicular(axis);
  s.axes = glm::mat3(side, axis, glm::cross(side, axis));
  s.halfHeight = 0.5f * glm::length(b - a);
  s.radius = std::abs(radius);
  return s;
}

Aabb Shape::Bounds() const {
  Vec3 extent;
  switch (type) {
    case ShapeType::Sphere:
      extent = Vec3(radius);
      break;
    case ShapeType::Capsule:
      extent = glm::abs(axes[1]) * halfHeight + Vec3(radius);
      break;
    case ShapeType::Box:
      extent = glm::abs(axes[0]) * halfExtents.x + glm::abs(axes[1]) * halfExtents.y + glm::abs(axes[2]) * halfExtents.z;
      break;
  }
  return {center - extent, center + extent};
}

namespace {

// A ray or a sphere cast against a box, from lo (the start in the box's frame) outside it.
bool CastPointBox(const Shape& s, const Vec3& lo, float r, const Vec3& d, float maxDistance, ShapeHit& hit) {
  const Vec3 ld = ToLocal(s.axes, d);
  int axis = -1;
  float t = 0;
  if (!SweepSphereBox(lo, ld, maxDistance, s.halfExtents, r, t, axis)) return false;
  const Vec3 lc = lo + ld * t;
  const Vec3 lq = glm::clamp(lc, -s.halfExtents, s.halfExtents);
  Vec3 ln = -ld;
  if (axis >= 0) {
    ln = Vec3(0);
    ln[axis] = ld[axis] > 0 ? -1.0f : 1.0f;
  }
  if (r > 0) ln = SafeNormal(lc - lq, ln);
  hit = {t, ToWorld(s.axes, lq) + s.center, ToWorld(s.axes, ln)};
  return true;
}

// A ray (radius 0) or a sphere cast.
bool CastPoint(const Shape& s, const Vec3& originWorld, float r, const Vec3& d, float maxDistance, ShapeHit& hit) {
  const Vec3 o = originWorld - s.center;
  if (s.type == ShapeType::Box) {
    // the usual case, a start clear of the box: its distance is all the start rule needs,
    // the same sum SignedDistance makes, without the normal and point a touching start wants
    const Vec3 lo = ToLocal(s.axes, o);
    const Vec3 beyond = glm::abs(lo) - s.halfExtents;
    if ((beyond.x > 0 || beyond.y > 0 || beyond.z > 0) &&
        glm::length(lo - glm::clamp(lo, -s.halfExtents, s.halfExtents)) - r > kContactSlop)
      return CastPointBox(s, lo, r, d, maxDistance, hit);
  }
  Vec3 n, surface;
  const float start = SignedDistance(s, o, n, surface) - r;
  if (start < -kContactSlop) return false;
  if (start <= kContactSlop) {
    if (glm::dot(d, n) >= -1e-6f) return false;
    hit = {0.0f, surface + s.center, n};
    return true;
  }
  float t = 0;
  Vec3 point;
  switch (s.type) {
    case ShapeType::Sphere: {
      if (!RaySphere(o, d, s.radius + r, t) || t > maxDistance) return false;
      n = SafeNormal(o + d * t, -d);
      point = n * s.radius;
      break;
    }
    case ShapeType::Capsule: {
      const Vec3 a = s.SegmentA() - s.center, b = s.SegmentB() - s.center;
      if (!RayCapsule(o, d, a, b, s.radius + r, t) || t > maxDistance) return false;
      const Vec3 c = o + d * t;
      const Vec3 q = a + (b - a) * ClosestParamPointSegment(c, a, b - a);
      n = SafeNormal(c - q, -d);
      point = q + n * s.radius;
      break;
    }
    case ShapeType::Box:
      return CastPointBox(s, ToLocal(s.axes, o), r, d, maxDistance, hit);
  }
  hit = {t, point + s.center, n};
  return true;
}

}  // namespace

bool CastRay(const Shape& s, const Vec3& origin, const Vec3& dir, float maxDistance, ShapeHit& hit) {
  return CastPoint(s, origin, 0.0f, dir, maxDistance, hit);
}

bool CastSphere(const Shape& s, const Vec3& origin, float radius, const Vec3& dir, float maxDistance, ShapeHit& hit) {
  return CastPoint(s, origin, std::max(radius, 0.0f), dir, maxDistance, hit);
}

// The distance between two convex shapes, one moving along a line, is a convex function of
// the travel, so Newton's method started before the first touch never passes it: each tangent
// lies below the curve. That also proves a miss early: a step that lands beyond maxDistance, or
// a slope that no longer falls.
bool CastCapsule(const Shape& s, const Vec3& aWorld, const Vec3& bWorld, float radius, const Vec3& dir,
                 float maxDistance, ShapeHit& hit, const SweepRule& rule) {
  const Vec3 a = aWorld - s.center, b = bWorld - s.center;
  const float reach = std::max(radius, 0.0f) + s.Rounding();
  CorePair cp = CoreDistance(s, a, b);
  float gap = cp.distance - reach;
  Vec3 n;
  if (cp.distance > 1e-7f) n = (cp.onMover - cp.onTarget) / cp.distance;
  else gap = Separation(s, aWorld, bWorld, radius, n);
  if (gap < rule.insideBelow) return false;
  float t = 0;
  if (gap > kContactSlop) {
    for (int i = 0;; ++i) {
      const float approach = -glm::dot(dir, n);
      if (approach <= rule.minApproach) return false;
      const float step = gap / approach;
      t += step;
      if (t > maxDistance) return false;
      cp = CoreDistance(s, a + dir * t, b + dir * t);
      gap = cp.distance - reach;
      n = SafeNormal(cp.onMover - cp.onTarget, n);
      // the steps shrink fast, so the last one bounds what is left
      if (gap <= kSweepTolerance * 0.1f || step <= kSweepTolerance * 0.1f || i == kSweepIterations) break;
    }
  } else if (glm::dot(dir, n) >= -rule.minApproach) {
    return false;
  }
  hit = {t, cp.onTarget + n * s.Rounding() + s.center, n};
  return true;
}

bool OverlapSphere(const Shape& s, const Vec3& center, float radius) {
  const Vec3 c = center - s.center;
  if (s.type == ShapeType::Box) {
    // the core distance of a point: what CoreDistance finds for a segment of no length
    const Vec3 lp = ToLocal(s.axes, c);
    return glm::length(lp - glm::clamp(lp, -s.halfExtents, s.halfExtents)) <= radius;
  }
  return CoreDistance(s, c, c).distance <= radius + s.Rounding();
}

bool OverlapCapsule(const Shape& s, const Vec3& a, const Vec3& b, float radius) {
  return CoreDistance(s, a - s.center, b - s.center).distance <= radius + s.Rounding();
}

namespace {

// Separating-axis test of two boxes (Ericson, 4.4.1).
bool BoxesOverlap(const Shape& A, const Shape& B) {
  const Vec3& a = A.halfExtents;
  const Vec3& b = B.halfExtents;
  float R[3][3], AbsR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      R[i][j] = glm::dot(A.axes[i], B.axes[j]);
      AbsR[i][j] = std::abs(R[i][j]) + 1e-6f;  // parallel edges make a zero cross product
    }
  const Vec3 t = ToLocal(A.axes, B.center - A.center);
  for (int i = 0; i < 3; ++i)
    if (std::abs(t[i]) > a[i] + b[0] * AbsR[i][0] + b[1] * AbsR[i][1] + b[2] * AbsR[i][2]) return false;
  for (int j = 0; j < 3; ++j)
    if (std::abs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) >
        a[0] * AbsR[0][j] + a[1] * AbsR[1][j] + a[2] * AbsR[2][j] + b[j])
      return false;
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const float ra = a[i1] * AbsR[i2][j] + a[i2] * AbsR[i1][j];
      const float rb = b[j1] * AbsR[i][j2] + b[j2] * AbsR[i][j1];
      if (std::abs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) > ra + rb) return false;
    }
  }
  return true;
}

}  // namespace

bool Overlap(const Shape& a, const Shape& b) {
  if (a.type == ShapeType::Box && b.type == ShapeType::Box) return BoxesOverlap(a, b);
  const Shape& mover = a.type == ShapeType::Box ? b : a;
  const Shape& target = a.type == ShapeType::Box ? a : b;
  if (mover.type == ShapeType::Sphere) return OverlapSphere(target, mover.center, mover.radius);
  return OverlapCapsule(target, mover.SegmentA(), mover.SegmentB(), mover.radius);
}

Vec3 ClosestPoint(const Shape& s, const Vec3& p) {
  Vec3 n, surface;
  if (SignedDistance(s, p - s.center, n, surface) <= 0) return p;
  return surface + s.center;
}

float Separation(const Shape& s, const Vec3& aWorld, const Vec3& bWorld, float radius, Vec3& normal) {
  const Vec3 a = aWorld - s.center, b = bWorld - s.center;
  const float reach = std::max(radius, 0.0f) + s.Rounding();
  const CorePair cp = CoreDistance(s, a, b);
  if (cp.distance > 1e-6f) {
    normal = (cp.onMover - cp.onTarget) / cp.distance;
    return cp.distance - reach;
  }
  if (s.type == ShapeType::Box) {
    // the segment runs through the box: leave by the face that needs the shortest push
    const Vec3 la = ToLocal(s.axes, a), lb = ToLocal(s.axes, b);
    float best = kInfinity;
    for (int i = 0; i < 3; ++i) {
      const float up = s.halfExtents[i] + reach - std::min(la[i], lb[i]);
      const float down = std::max(la[i], lb[i]) + s.halfExtents[i] + reach;
      if (up < best) {
        best = up;
        normal = s.axes[i];
      }
      if (down < best) {
        best = down;
        normal = -s.axes[i];
      }
    }
    return -best;
  }
  // a core crossing a sphere's centre or a capsule's segment: leave across both
  const Vec3 along = b - a;
  const Vec3 across = s.type == ShapeType::Capsule ? glm::cross(along, s.axes[1]) : Vec3(0);
  normal = SafeNormal(across, glm::dot(along, along) > kTiny ? Perpendicular(along) : kUp);
  return -reach;
}

}  // namespace engine
