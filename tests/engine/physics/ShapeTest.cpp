/*
 * Checks the geometry beneath the physics: ray, sphere and capsule casts, overlap, bounds, closest
 * point and separation for boxes, spheres and capsules. Tables of named cases hold answers worked
 * out by hand, and a randomised test compares two ways of casting a sphere with each other. The
 * casts share one convention: a start inside the shape is a miss, a start on its surface hits at
 * distance 0 only when moving inwards, and the normal points back against the cast.
 */
#include "engine/physics/Shape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

using namespace engine;

namespace {

// The distance from the middle of a square of half size 1 to its corner; kRoot3 is the same for a
// cube. Many expected distances below are built from these two.
const float kRoot2 = std::sqrt(2.0f);
const float kRoot3 = std::sqrt(3.0f);

Vec3 Unit(float x, float y, float z) { return glm::normalize(Vec3(x, y, z)); }

// Shape::Box takes half sizes, so this cube runs from -1 to 1 on each axis and its faces lie 1
// from the centre.
Shape UnitCube() { return Shape::Box(Vec3(0), Identity(), Vec3(1)); }
// Turned about the vertical, it points an upright edge along x at sqrt(2), about 1.414, where the
// unturned cube has a face at 1.
Shape TurnedCube() { return Shape::Box(Vec3(0), Euler(0, 45, 0), Vec3(1)); }
Shape Ball() { return Shape::Sphere(Vec3(0), 1); }
// The two points are the ends of the inner segment; the radius goes on top, so the pill reaches
// from y = -1.5 to 1.5.
Shape Pill() { return Shape::Capsule(Vec3(0, -1, 0), Vec3(0, 1, 0), 0.5f); }

// One cast: a ray when radius is 0. A zero expected normal is only checked to face the cast.
struct CastCase {
  std::string name;
  Shape shape;
  Vec3 origin;
  float radius;
  Vec3 dir;
  float maxDistance;
  // The fields after this one have defaults, so a case that misses can end here.
  bool hits;
  float distance = 0;
  Vec3 normal{0};
  Vec3 point{0};
};

void PrintTo(const CastCase& c, std::ostream* os) { *os << c.name; }

class PhysicsShapeCast : public testing::TestWithParam<CastCase> {};

TEST_P(PhysicsShapeCast, ReportsTheFirstTouch) {
  const CastCase& c = GetParam();
  ShapeHit hit;
  const bool met = c.radius > 0 ? CastSphere(c.shape, c.origin, c.radius, c.dir, c.maxDistance, hit)
                                 : CastRay(c.shape, c.origin, c.dir, c.maxDistance, hit);
  // Stops the case on a mismatch, since hit is only worth reading when both agree that there was a
  // touch.
  ASSERT_EQ(met, c.hits);
  if (!met) return;
  EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
  EXPECT_NEAR(glm::length(hit.normal), 1.0f, 1e-4f);
  // On an edge or a corner several normals are equally right, and near a graze the normal turns
  // quickly, so such cases give none and skip the point as well.
  if (c.normal != Vec3(0)) {
    EXPECT_NEAR(glm::distance(hit.normal, c.normal), 0.0f, 1e-3f) << hit.normal.x << " " << hit.normal.y << " " << hit.normal.z;
    EXPECT_NEAR(glm::distance(hit.point, c.point), 0.0f, 1e-3f) << hit.point.x << " " << hit.point.y << " " << hit.point.z;
  } else {
    EXPECT_LT(glm::dot(hit.normal, c.dir), 0.0f);
  }
}

// A turn about all three axes, so no face lines up with the world. Expected values come from
// turning the box's own axes: starting 5 out along its right axis with a half size of 1 leaves a
// distance of 4.
const Quat kOddTurn = Euler(20, 35, 10);

// The limit is inclusive: a face 4 away is hit with a limit of 4 and missed with 3.99. For
// SphereAlongAnEdgeMeetsItsEnd the centre runs 0.35 outside the edge on both axes, so 0.245 of the
// squared radius 0.25 is used up and sqrt(0.005), about 0.071, is left along z; the sphere stops
// at z = 1.071 after 3.929. At 1.36 the sum is 0.2592, more than 0.25, and it passes by, also with
// an infinite limit.
INSTANTIATE_TEST_SUITE_P(
    Geometry, PhysicsShapeCast,
    testing::Values(
        // rays against boxes: faces, an edge and a corner of a turned one, near misses
        CastCase{"RayTopFace", UnitCube(), {0, 5, 0}, 0, {0, -1, 0}, 10, true, 4, {0, 1, 0}, {0, 1, 0}},
        CastCase{"RayOddlyTurnedFace", Shape::Box(Vec3(3, 1, -2), kOddTurn, Vec3(1, 2, 3)),
                 Vec3(3, 1, -2) + (kOddTurn * kRight) * 5.0f, 0, -(kOddTurn * kRight), 10, true, 4, kOddTurn * kRight,
                 Vec3(3, 1, -2) + kOddTurn * kRight},
        CastCase{"RayTurnedEdge", TurnedCube(), {5, 0, 0}, 0, {-1, 0, 0}, 10, true, 5 - kRoot2, {}, {}},
        CastCase{"RayCorner", UnitCube(), {3, 3, 3}, 0, -Unit(1, 1, 1), 10, true, 2 * kRoot3, {}, {}},
        CastCase{"RayJustInsideAFace", UnitCube(), {5, 0, 0.999f}, 0, {-1, 0, 0}, 10, true, 4, {1, 0, 0}, {1, 0, 0.999f}},
        CastCase{"RayJustPastAFace", UnitCube(), {5, 0, 1.001f}, 0, {-1, 0, 0}, 10, false},
        CastCase{"RayEndsShort", UnitCube(), {5, 0, 0}, 0, {-1, 0, 0}, 3.99f, false},
        CastCase{"RayEndsOnTheFace", UnitCube(), {5, 0, 0}, 0, {-1, 0, 0}, 4, true, 4, {1, 0, 0}, {1, 0, 0}},
        CastCase{"RayMissesTurnedBoxCorner", TurnedCube(), {5, 1.01f, 0}, 0, {-1, 0, 0}, 10, false},
        // rays against spheres and capsules
        CastCase{"RaySphere", Ball(), {0, 0, -5}, 0, {0, 0, 1}, 10, true, 4, {0, 0, -1}, {0, 0, -1}},
        CastCase{"RaySphereGrazed", Ball(), {0.999f, 0, -5}, 0, {0, 0, 1}, 10, true, 5 - std::sqrt(1 - 0.998001f), {}, {}},
        CastCase{"RaySphereMissed", Ball(), {1.001f, 0, -5}, 0, {0, 0, 1}, 10, false},
        CastCase{"RayCapsuleSide", Pill(), {5, 0.5f, 0}, 0, {-1, 0, 0}, 10, true, 4.5f, {1, 0, 0}, {0.5f, 0.5f, 0}},
        CastCase{"RayCapsuleCap", Pill(), {0, 5, 0}, 0, {0, -1, 0}, 10, true, 3.5f, {0, 1, 0}, {0, 1.5f, 0}},
        CastCase{"RayCapsuleCapAslant", Pill(), {3, 4, 0}, 0, -Unit(1, 1, 0), 10, true, 3 * kRoot2 - 0.5f,
                 Unit(1, 1, 0), Vec3(0, 1, 0) + Unit(1, 1, 0) * 0.5f},
        CastCase{"RayTurnedCapsule", Shape::Capsule(Vec3(-1, 0, 0), Vec3(1, 0, 0), 0.5f), {5, 0, 0}, 0, {-1, 0, 0}, 10,
                 true, 3.5f, {1, 0, 0}, {1.5f, 0, 0}},
        // where a ray starts: inside, on the surface moving in, out or along
        CastCase{"RayFromInsideBox", UnitCube(), {0, 0, 0}, 0, {1, 0, 0}, 10, false},
        CastCase{"RayFromInsideSphere", Ball(), {0, 0.5f, 0}, 0, {0, 1, 0}, 10, false},
        CastCase{"RayFromInsideCapsule", Pill(), {0, 1.2f, 0}, 0, {0, 1, 0}, 10, false},
        CastCase{"RayFromFaceInwards", UnitCube(), {1, 0, 0}, 0, {-1, 0, 0}, 10, true, 0, {1, 0, 0}, {1, 0, 0}},
        CastCase{"RayFromFaceOutwards", UnitCube(), {1, 0, 0}, 0, {1, 0, 0}, 10, false},
        CastCase{"RayFromFaceAlong", UnitCube(), {1, 0, 0}, 0, {0, 0, 1}, 10, false},
        CastCase{"RayFromSphereInwards", Ball(), {0, 1, 0}, 0, Unit(0.3f, -1, 0), 10, true, 0, {0, 1, 0}, {0, 1, 0}},
        // spheres against boxes: a face, an edge, a corner, an edge's end, a turned box's edge
        CastCase{"SphereFace", UnitCube(), {5, 0, 0}, 0.5f, {-1, 0, 0}, 10, true, 3.5f, {1, 0, 0}, {1, 0, 0}},
        CastCase{"SphereEdge", UnitCube(), {5, 5, 0}, 0.5f, -Unit(1, 1, 0), 10, true, (4 - 0.5f / kRoot2) * kRoot2,
                 Unit(1, 1, 0), {1, 1, 0}},
        CastCase{"SphereCorner", UnitCube(), {4, 4, 4}, 0.5f, -Unit(1, 1, 1), 10, true, 3 * kRoot3 - 0.5f,
                 Unit(1, 1, 1), {1, 1, 1}},
        CastCase{"SphereAlongAnEdgeMeetsItsEnd", UnitCube(), {1.35f, 1.35f, 5}, 0.5f, {0, 0, -1}, 10, true,
                 5 - (1 + std::sqrt(0.25f - 0.245f)), Unit(0.35f, 0.35f, std::sqrt(0.005f)), {1, 1, 1}},
        CastCase{"SphereAlongAnEdgeMisses", UnitCube(), {1.36f, 1.36f, 5}, 0.5f, {0, 0, -1}, 10, false},
        CastCase{"SphereAlongAnEdgeMissesWithNoLimit", UnitCube(), {1.36f, 1.36f, 5}, 0.5f, {0, 0, -1},
                 std::numeric_limits<float>::infinity(), false},
        CastCase{"SphereTurnedEdge", TurnedCube(), {5, 0, 0}, 0.5f, {-1, 0, 0}, 10, true, 4.5f - kRoot2, {1, 0, 0},
                 {kRoot2, 0, 0}},
        CastCase{"SphereOddlyTurnedFace", Shape::Box(Vec3(3, 1, -2), kOddTurn, Vec3(1, 2, 3)),
                 Vec3(3, 1, -2) + (kOddTurn * kUp) * 6.0f, 0.5f, -(kOddTurn * kUp), 10, true, 3.5f, kOddTurn * kUp,
                 Vec3(3, 1, -2) + (kOddTurn * kUp) * 2.0f},
        CastCase{"SphereSphere", Ball(), {0, 0, -5}, 0.5f, {0, 0, 1}, 10, true, 3.5f, {0, 0, -1}, {0, 0, -1}},
        CastCase{"SphereCapsuleSide", Pill(), {5, 0, 0}, 0.5f, {-1, 0, 0}, 10, true, 4, {1, 0, 0}, {0.5f, 0, 0}},
        CastCase{"SphereCapsuleCap", Pill(), {0, -6, 0}, 0.25f, {0, 1, 0}, 10, true, 4.25f, {0, -1, 0}, {0, -1.5f, 0}},
        // spheres that start touching or inside
        CastCase{"SphereTouchingMovingIn", UnitCube(), {1.5f, 0, 0}, 0.5f, {-1, 0, 0}, 10, true, 0, {1, 0, 0}, {1, 0, 0}},
        CastCase{"SphereTouchingMovingOut", UnitCube(), {1.5f, 0, 0}, 0.5f, {1, 0, 0}, 10, false},
        CastCase{"SphereTouchingMovingAlong", UnitCube(), {1.5f, 0, 0}, 0.5f, {0, 1, 0}, 10, false},
        CastCase{"SphereStartsSunkIn", UnitCube(), {1.4f, 0, 0}, 0.5f, {-1, 0, 0}, 10, false},
        CastCase{"SphereStartsAroundTheShape", Ball(), {0.2f, 0, 0}, 2, {1, 0, 0}, 10, false}));

// Capsule casts, the character body's sweep, against every kind of shape.
struct CapsuleCase {
  std::string name;
  Shape shape;
  // Ends of the capsule's inner segment at the start of the cast; dir moves both alike, so the
  // capsule never turns.
  Vec3 a, b;
  float radius;
  Vec3 dir;
  float maxDistance;
  bool hits;
  float distance = 0;
  Vec3 normal{0};
};

void PrintTo(const CapsuleCase& c, std::ostream* os) { *os << c.name; }

class PhysicsShapeCapsuleCast : public testing::TestWithParam<CapsuleCase> {};

TEST_P(PhysicsShapeCapsuleCast, StopsAtTheFirstTouch) {
  const CapsuleCase& c = GetParam();
  ShapeHit hit;
  // Hit or miss is asserted first, because the remaining checks read the hit.
  ASSERT_EQ(CastCapsule(c.shape, c.a, c.b, c.radius, c.dir, c.maxDistance, hit), c.hits);
  if (!c.hits) return;
  EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
  EXPECT_NEAR(glm::distance(hit.normal, c.normal), 0.0f, 1e-3f);
  // the capsule at the reported distance just touches the shape
  Vec3 n;
  // Tests the distance against a second function: moved that far, the capsule must have no gap to
  // the shape and no overlap with it.
  EXPECT_NEAR(Separation(c.shape, c.a + c.dir * hit.distance, c.b + c.dir * hit.distance, c.radius, n), 0.0f, 1e-4f);
}

// In LyingCapsuleMeetsATopEdge the axis is 0.3 above the edge, so with a radius of 0.5 it touches
// when 0.4 to the side: x goes from 2 to 1.4, a distance of 0.6, and the normal is (0.4, 0.3) /
// 0.5 = (0.8, 0.6). In CapsuleEndOn the lower end at 3 less the radius leaves 2.5, which is 1
// above the pill's top at 1.5.
INSTANTIATE_TEST_SUITE_P(
    Geometry, PhysicsShapeCapsuleCast,
    testing::Values(
        CapsuleCase{"BoxFace", UnitCube(), {5, -0.5f, 0}, {5, 0.5f, 0}, 0.5f, {-1, 0, 0}, 10, true, 3.5f, {1, 0, 0}},
        CapsuleCase{"BoxTopFromAbove", UnitCube(), {0, 4.5f, 0}, {0, 5.5f, 0}, 0.5f, {0, -1, 0}, 10, true, 3, {0, 1, 0}},
        CapsuleCase{"TurnedBoxEdge", TurnedCube(), {5, -0.5f, 0}, {5, 0.5f, 0}, 0.5f, {-1, 0, 0}, 10, true,
                    4.5f - kRoot2, {1, 0, 0}},
        CapsuleCase{"PassesUnderTheBox", UnitCube(), {3, -3, 0}, {3, -2, 0}, 0.25f, {-1, 0, 0}, 10, false},
        CapsuleCase{"LyingCapsuleMeetsATopEdge", UnitCube(), {2, 1.3f, -1}, {2, 1.3f, 1}, 0.5f, {-1, 0, 0}, 10, true, 0.6f,
                    {0.8f, 0.6f, 0}},
        CapsuleCase{"Sphere", Ball(), {5, -0.5f, 0}, {5, 0.5f, 0}, 0.5f, {-1, 0, 0}, 10, true, 3.5f, {1, 0, 0}},
        CapsuleCase{"CrossedCapsules", Shape::Capsule(Vec3(0, 0, -1), Vec3(0, 0, 1), 0.5f), {5, -1, 0}, {5, 1, 0}, 0.5f,
                    {-1, 0, 0}, 10, true, 4, {1, 0, 0}},
        CapsuleCase{"CapsuleEndOn", Pill(), {0, 3, 0}, {0, 4, 0}, 0.5f, {0, -1, 0}, 10, true, 1, {0, 1, 0}},
        CapsuleCase{"ShortOfTheBox", UnitCube(), {5, -0.5f, 0}, {5, 0.5f, 0}, 0.5f, {-1, 0, 0}, 3.49f, false},
        // resting on a floor: sliding along it never hits, pressing into it hits at once
        CapsuleCase{"SlidingOnAFloor", UnitCube(), {-0.5f, 1.5f, 0}, {-0.5f, 2.5f, 0}, 0.5f, {1, 0, 0}, 5, false},
        CapsuleCase{"PressingIntoAFloor", UnitCube(), {-0.5f, 1.5f, 0}, {-0.5f, 2.5f, 0}, 0.5f, Unit(1, -1, 0), 5, true, 0,
                    {0, 1, 0}},
        CapsuleCase{"StartsInside", UnitCube(), {0, 1, 0}, {0, 2, 0}, 0.5f, {0, 1, 0}, 5, false}));

// The sphere casts are solved in closed form and the capsule casts by Newton's method on the
// distance: a capsule with both ends at one point is a sphere, so the two must agree.
TEST(PhysicsShape, ClosedFormSphereCastsAgreeWithTheSweptDistance) {
  // A fixed seed, so a failing case number names the same case when the same build runs again.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> u(-1, 1), size(0.1f, 2.0f), angle(0, 360);
  int compared = 0;
  for (int i = 0; i < 3000; ++i) {
    Shape s;
    const Vec3 c(u(rng) * 2, u(rng) * 2, u(rng) * 2);
    const Quat q = Euler(angle(rng), angle(rng), angle(rng));
    // Takes the three kinds in turn, a thousand of each.
    switch (i % 3) {
      case 0: s = Shape::Box(c, q, Vec3(size(rng), size(rng), size(rng))); break;
      case 1: s = Shape::Sphere(c, size(rng)); break;
      // The two ends draw their own lengths, so c is usually not the middle of the capsule.
      default: s = Shape::Capsule(c - q * kUp * size(rng), c + q * kUp * size(rng), size(rng) * 0.5f); break;
    }
    const Vec3 origin = Vec3(u(rng), u(rng), u(rng)) * 8.0f;
    // Aims at a point near the shape rather than at its centre, which gives a mixture of full
    // hits, grazes and misses.
    const Vec3 dir = glm::normalize(c + Vec3(u(rng), u(rng), u(rng)) * 2.0f - origin);
    const float r = size(rng) * 0.5f;
    ShapeHit closed, swept;
    const bool a = CastSphere(s, origin, r, dir, 20, closed);
    // Passing the origin for both ends makes the capsule a sphere of radius r, the same body that
    // CastSphere moves.
    const bool b = CastCapsule(s, origin, origin, r, dir, 20, swept);
    if (a && b) {
      ++compared;
      // both stop where the sphere just touches; how far that is blurs as the touch grazes
      Vec3 n;
      EXPECT_NEAR(Separation(s, origin + dir * closed.distance, origin + dir * closed.distance, r, n), 0, 1e-5f) << i;
      EXPECT_NEAR(Separation(s, origin + dir * swept.distance, origin + dir * swept.distance, r, n), 0, 1e-5f) << i;
      const float approach = -glm::dot(closed.normal, dir);
      // A small error in the gap becomes a larger one along the path when the sphere meets the
      // surface at a slant, by 1 / approach. Head on, with approach 1, the tolerance is 0.00012;
      // at 0.02 it is 0.0011. The lower bound of 0.001 keeps it finite and at most about 0.02.
      EXPECT_NEAR(closed.distance, swept.distance, 1e-4f + 2e-5f / std::max(approach, 1e-3f)) << "case " << i;
      EXPECT_NEAR(glm::distance(closed.normal, swept.normal), 0.0f, 2e-3f) << "case " << i;
      EXPECT_NEAR(glm::distance(closed.point, swept.point), 0.0f, 2e-3f) << "case " << i;
    } else if (a != b) {
      // only a grazing touch may fall either way
      const ShapeHit& h = a ? closed : swept;
      // One cast hit and the other missed. That is accepted only if the motion runs almost along
      // the surface, less than 0.02 of each unit going inwards.
      EXPECT_GT(glm::dot(h.normal, dir), -0.02f) << "case " << i;
    }
  }
  // Guards against a test that passes because hardly any pair of casts hit: more than a third of
  // the 3000 cases must have been compared.
  EXPECT_GT(compared, 1000);
}

struct OverlapCase {
  std::string name;
  Shape a, b;
  bool overlaps;
};

void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }

class PhysicsShapeOverlap : public testing::TestWithParam<OverlapCase> {};

// The answer must not depend on the order of the arguments, so each pair is asked both ways, which
// matters most for shapes of different kinds.
TEST_P(PhysicsShapeOverlap, EitherWayRound) {
  const OverlapCase& c = GetParam();
  EXPECT_EQ(Overlap(c.a, c.b), c.overlaps);
  EXPECT_EQ(Overlap(c.b, c.a), c.overlaps);
}

// Two edges crossing at right angles, one above the other: only the axis across both edges
// (the world's vertical, a face normal of neither box) tells them apart.
Shape EdgeUp() { return Shape::Box(Vec3(0), Euler(0, 0, 45), Vec3(1)); }
// Its lowest edge runs along x, while the top edge of EdgeUp runs along z at y = sqrt(2). Each box
// reaches sqrt(2) from its centre, so the edges meet when y is 2 * sqrt(2), about 2.828, and the
// cases lie 0.01 to either side.
Shape EdgeDownAt(float y) { return Shape::Box(Vec3(0, y, 0), Euler(45, 0, 0), Vec3(1)); }

// Shapes that just touch count as overlapping: boxes 2 apart with half sizes of 1, and the sphere
// at y = 2 above a pill whose top is 1.5. A turned cube reaches 1.414 towards the other, so the
// limit is 2.414, between the cases at 2.40 and 2.42. In SpheresIn the centres are sqrt(1.44 +
// 0.81) = 1.5 apart, under the 1.6 of both radii.
INSTANTIATE_TEST_SUITE_P(
    Geometry, PhysicsShapeOverlap,
    testing::Values(
        OverlapCase{"BoxesApart", UnitCube(), Shape::Box(Vec3(2.01f, 0, 0), Identity(), Vec3(1)), false},
        OverlapCase{"BoxesTouching", UnitCube(), Shape::Box(Vec3(2, 0, 0), Identity(), Vec3(1)), true},
        OverlapCase{"TurnedBoxEdgeShort", UnitCube(), Shape::Box(Vec3(2.42f, 0, 0), Euler(0, 45, 0), Vec3(1)), false},
        OverlapCase{"TurnedBoxEdgeIn", UnitCube(), Shape::Box(Vec3(2.40f, 0, 0), Euler(0, 45, 0), Vec3(1)), true},
        OverlapCase{"CrossedEdgesApart", EdgeUp(), EdgeDownAt(2 * kRoot2 + 0.01f), false},
        OverlapCase{"CrossedEdgesIn", EdgeUp(), EdgeDownAt(2 * kRoot2 - 0.01f), true},
        // the corner is 0.3 * sqrt(3), about 0.52, from the capsule's end
        OverlapCase{"CapsuleOverBoxCorner", UnitCube(), Shape::Capsule(Vec3(1.3f, 1.3f, 1.3f), Vec3(3, 3, 3), 0.53f), true},
        OverlapCase{"CapsuleClearOfBoxCorner", UnitCube(), Shape::Capsule(Vec3(1.3f, 1.3f, 1.3f), Vec3(3, 3, 3), 0.51f), false},
        OverlapCase{"CapsuleThroughBox", UnitCube(), Shape::Capsule(Vec3(-3, 0, 0), Vec3(3, 0, 0), 0.1f), true},
        OverlapCase{"SphereCapsuleApart", Pill(), Shape::Sphere(Vec3(0, 2.01f, 0), 0.5f), false},
        OverlapCase{"SphereCapsuleTouching", Pill(), Shape::Sphere(Vec3(0, 2, 0), 0.5f), true},
        OverlapCase{"ParallelCapsulesApart", Pill(), Shape::Capsule(Vec3(1.01f, -5, 0), Vec3(1.01f, 5, 0), 0.5f), false},
        OverlapCase{"ParallelCapsulesIn", Pill(), Shape::Capsule(Vec3(0.99f, -5, 0), Vec3(0.99f, 5, 0), 0.5f), true},
        OverlapCase{"SpheresIn", Ball(), Shape::Sphere(Vec3(1.2f, 0.9f, 0), 0.6f), true}));

// Turning about the vertical widens the box from 1 to sqrt(2) on x and z and leaves its half
// height of 0.5 alone. The centre is subtracted first, so the checks are on the reach alone.
TEST(PhysicsShape, BoundsOfATurnedBoxHoldItsCorners) {
  const Shape s = Shape::Box(Vec3(1, 2, 3), Euler(0, 45, 0), Vec3(1, 0.5f, 1));
  const Aabb b = s.Bounds();
  EXPECT_NEAR(b.max.x - 1, kRoot2, 1e-5f);
  EXPECT_NEAR(b.max.y - 2, 0.5f, 1e-5f);
  EXPECT_NEAR(b.min.z - 3, -kRoot2, 1e-5f);
}

TEST(PhysicsShape, ClosestPointLiesOnTheSurfaceOrIsThePointItself) {
  // Compared exactly: a point inside has to come back unchanged, and rounding from a turn into the
  // box's space and back could already fail this.
  EXPECT_EQ(ClosestPoint(TurnedCube(), Vec3(0.1f, 0.2f, 0.3f)), Vec3(0.1f, 0.2f, 0.3f));
  EXPECT_NEAR(glm::distance(ClosestPoint(TurnedCube(), Vec3(5, 0, 0)), Vec3(kRoot2, 0, 0)), 0.0f, 1e-5f);
  // The nearest point of the inner segment is its end at y = 1, and the radius of 0.5 is added
  // towards the query point.
  EXPECT_NEAR(glm::distance(ClosestPoint(Pill(), Vec3(0, 4, 0)), Vec3(0, 1.5f, 0)), 0.0f, 1e-5f);
}

TEST(PhysicsShape, SeparationLeadsOutOfABoxTheShortWay) {
  Vec3 n;
  // a capsule standing through a floor slab's top leaves upwards
  const Shape floor = Shape::Box(Vec3(0, -0.5f, 0), Identity(), Vec3(5, 0.5f, 5));
  // The slab's top is at y = 0. The lower end at 0.3 with radius 0.5 reaches down to -0.2, so the
  // separation is -0.2: negative means sunk in, and n is the way out.
  EXPECT_NEAR(Separation(floor, Vec3(1, 0.3f, 0), Vec3(1, 1.3f, 0), 0.5f, n), -0.2f, 1e-5f);
  EXPECT_EQ(n, Vec3(0, 1, 0));
  // Now the inner segment itself enters the slab, so its distance to the box is 0 and gives no
  // direction. The answer has to come from the shortest way out, which is up by 0.2 plus the
  // radius, 0.7 in all.
  EXPECT_NEAR(Separation(floor, Vec3(1, -0.2f, 0), Vec3(1, 0.8f, 0), 0.5f, n), -0.7f, 1e-5f);
  EXPECT_EQ(n, Vec3(0, 1, 0));
}

}  // namespace
