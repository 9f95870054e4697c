#pragma once
#include <cstdint>

#include <glm/mat3x3.hpp>

#include "engine/core/Math.h"
#include "engine/physics/Aabb.h"

namespace engine {

enum class ShapeType : uint8_t { Box, Sphere, Capsule };

// Within this distance of a surface counts as on it (1 mm). Coordinates of a long track reach
// thousands of units, where a float only resolves about half a millimetre.
inline constexpr float kContactSlop = 1e-3f;

// Where a cast met a shape: how far the cast shape travelled, the point on the shape's surface
// it touched, and the surface's outward normal there.
struct ShapeHit {
  float distance = 0;
  Vec3 point{0};
  Vec3 normal{0};
};

// The start rule every cast here follows, so that a body's own casts never see the volume they
// are cast from:
// - a cast that starts more than kContactSlop inside a shape does not report that shape;
// - one that starts touching it (within kContactSlop) reports it at distance 0 if it moves into
//   it, and not at all if it moves away or along its surface;
// - otherwise the first touch along the way is reported.
struct SweepRule {
  // Below this separation at the start a shape counts as started inside, and is skipped.
  float insideBelow = -kContactSlop;
  // A touch only blocks when the cast closes in at least this fast (per unit travelled);
  // the character body uses a little more than 0 so that sliding along a floor never snags.
  float minApproach = 1e-6f;
};

// A collider's shape placed in the world: a core (a box, a point or a segment) grown by a
// radius. Boxes use axes and halfExtents, spheres centre and radius, capsules a segment of
// 2 * halfHeight along axes[1] grown by radius.
struct Shape {
  ShapeType type = ShapeType::Sphere;
  Vec3 center{0};
  glm::mat3 axes{1.0f};  // columns: the world directions of the shape's own x, y, z (unit length)
  Vec3 halfExtents{0};
  float radius = 0;
  float halfHeight = 0;

  static Shape Box(const Vec3& center, const Quat& rotation, const Vec3& halfExtents);
  static Shape Sphere(const Vec3& center, float radius);
  // A capsule between the centres of its two end spheres.
  static Shape Capsule(const Vec3& a, const Vec3& b, float radius);

  Aabb Bounds() const;
  Vec3 SegmentA() const { return center - axes[1] * halfHeight; }
  Vec3 SegmentB() const { return center + axes[1] * halfHeight; }
  // The radius the core is grown by: 0 for a box.
  float Rounding() const { return type == ShapeType::Box ? 0.0f : radius; }
  bool operator==(const Shape&) const = default;
};

// Casts of a ray, a sphere and a capsule (segment a-b grown by radius) along a unit direction,
// up to maxDistance, under the start rule above.
bool CastRay(const Shape& s, const Vec3& origin, const Vec3& dir, float maxDistance, ShapeHit& hit);
bool CastSphere(const Shape& s, const Vec3& origin, float radius, const Vec3& dir, float maxDistance,
                ShapeHit& hit);
bool CastCapsule(const Shape& s, const Vec3& a, const Vec3& b, float radius, const Vec3& dir,
                 float maxDistance, ShapeHit& hit, const SweepRule& rule = {});

// Overlap tests; touching counts as overlapping.
bool OverlapSphere(const Shape& s, const Vec3& center, float radius);
bool OverlapCapsule(const Shape& s, const Vec3& a, const Vec3& b, float radius);
bool Overlap(const Shape& a, const Shape& b);

// The point of the shape nearest to p (p itself when inside).
Vec3 ClosestPoint(const Shape& s, const Vec3& p);

// Signed distance between the shape and a capsule (segment a-b grown by radius), negative when
// they overlap, with the unit normal that leads the capsule out of the shape (or away from it).
float Separation(const Shape& s, const Vec3& a, const Vec3& b, float radius, Vec3& normal);

}  // namespace engine
