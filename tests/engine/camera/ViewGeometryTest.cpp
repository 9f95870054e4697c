#include <gtest/gtest.h>

#include "engine/render/Fog.h"
#include "engine/camera/ViewGeometry.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/MeshRenderer.h"
#include "support/TestWorld.h"

using engine::GameObject;
using engine::Vec3;
using engine::ViewGeometry;

namespace {

GameObject& Box(engine::World& world, const char* name, const Vec3& at, const Vec3& size, GameObject* parent = nullptr) {
  GameObject& o = world.CreateObject(name, parent);
  o.transform().SetPosition(at);
  o.AddComponent<engine::MeshRenderer>().size = size;
  return o;
}

// A unit box turned 45 degrees about the vertical, two units tall, at the origin.
ViewGeometry::Piece TurnedPiece() {
  ViewGeometry::Piece p;
  const float k = 0.70710678f;
  p.axis[0] = {k, 0, -k};
  p.axis[1] = {0, 1, 0};
  p.axis[2] = {k, 0, k};
  p.half = {0.5f, 1, 0.5f};
  return p;
}

}  // namespace

TEST(ViewGeometry, DistanceFromAPointToATurnedPiece) {
  const ViewGeometry::Piece p = TurnedPiece();
  struct Case {
    Vec3 point;
    float distance;
  } cases[] = {
      {{0, 0, 0}, 0},                 // inside
      {{0, 0.9f, 0}, 0},              // inside, near the top
      {{0, 3, 0}, 2},                 // straight above
      {{1.2071068f, 0, 1.2071068f}, 1.2071068f * 1.4142136f - 0.5f},  // along a face's normal
      {{1.0f, 0, 0}, 1.0f - 0.70710678f},  // towards an edge: the corner is 0.707 out
  };
  for (const Case& c : cases)
    EXPECT_NEAR(ViewGeometry::Distance(p, c.point), c.distance, 1e-4f) << c.point.x << " " << c.point.y << " " << c.point.z;
}

TEST(ViewGeometry, ARayEntersAPieceOnlyFromOutsideAndAGrownPieceSooner) {
  ViewGeometry::Piece p;
  p.centre = {0, 0, 5};
  p.half = {1, 1, 1};
  struct Case {
    Vec3 origin, direction;
    float grow, enter;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 1}, 0, 4},
      {{0, 0, 0}, {0, 0, 1}, 0.5f, 3.5f},
      {{0, 0, 0}, {0, 0, -1}, 0, -1},     // away from it
      {{0, 3, 0}, {0, 0, 1}, 0, -1},      // passes above
      {{0, 1.2f, 0}, {0, 0, 1}, 0.5f, 3.5f},  // passes above the piece but not its grown box
      {{0, 0, 5}, {0, 0, 1}, 0, -1},      // starts inside
  };
  for (const Case& c : cases) EXPECT_NEAR(ViewGeometry::Enter(p, c.origin, c.direction, c.grow), c.enter, 1e-4f);
}

TEST(ViewGeometry, ReadsOpaqueDrawnPiecesAndLeavesOutWhatIsNotSolid) {
  engine::World world(QuietWorld());
  GameObject& wall = Box(world, "Wall", {0, 1, 5}, {4, 2, 0.4f});
  GameObject& figure = Box(world, "Figure", {0, 1, 10}, {0.5f, 2, 0.5f});
  Box(world, "Arm", {0.5f, 1, 10}, {0.2f, 1, 0.2f}, &figure);
  Box(world, "Coin", {0, 1, 3}, {0.5f, 0.5f, 0.1f}).layer = engine::LayerMask::IgnoreRaycast;
  Box(world, "Fog", {0, 0, 0}, {50, 50, 1}).AddComponent<engine::Fog>();
  Box(world, "Hidden", {0, 0, 20}, {1, 1, 1}).SetActive(false);
  Box(world, "Shadow", {0, 0, 1}, {1, 0.01f, 1}).GetComponent<engine::MeshRenderer>()->material().surface =
      engine::Surface::Shadow;
  GameObject& faded = Box(world, "Faded", {0, 1, 7}, {4, 2, 0.4f});
  faded.GetComponent<engine::MeshRenderer>()->material().color.a = 0.3f;

  ViewGeometry g;
  g.Gather(world, &figure);
  ASSERT_EQ(g.Pieces().size(), 2u);  // the wall and the faded piece
  EXPECT_EQ(g.Pieces()[0].mesh, wall.GetComponent<engine::MeshRenderer>());
  EXPECT_FALSE(g.Pieces()[0].seeThrough);
  EXPECT_TRUE(g.Pieces()[1].seeThrough);

  // the wall hides what is behind it, the faded piece does not, and nothing hides a point
  // in front of both
  EXPECT_EQ(g.Hiding({0, 1, 0}, {0, 1, 6}), &g.Pieces()[0]);
  EXPECT_EQ(g.Hiding({0, 1, 6}, {0, 1, 9}), nullptr);
  EXPECT_EQ(g.Hiding({0, 1, 0}, {0, 1, 4}), nullptr);
  // a point inside the piece (a foot in the floor's top) is not hidden by it
  EXPECT_EQ(g.Hiding({0, 1, 0}, {0, 1, 5}), nullptr);
  // clearance counts the faded piece: the camera must not enter it either
  EXPECT_NEAR(g.Clearance({0, 1, 6.5f}), 0.3f, 1e-4f);
  EXPECT_EQ(g.Clearance({0, 1, 5}), 0);
}

TEST(ViewGeometry, ACastPassesPiecesSmallerThanAsked) {
  engine::World world(QuietWorld());
  Box(world, "Obstacle", {0, 1, 3}, {1.2f, 2, 0.6f});
  Box(world, "Wall", {0, 1, 6}, {4.5f, 2, 0.4f});
  ViewGeometry g;
  g.Gather(world, nullptr);
  float d = 0;
  ASSERT_NE(g.Cast({0, 1, 0}, {0, 0, 1}, 10, 0, d, true), nullptr);
  EXPECT_NEAR(d, 2.7f, 1e-4f);
  ASSERT_NE(g.Cast({0, 1, 0}, {0, 0, 1}, 10, 0, d, true, 3.0f), nullptr);
  EXPECT_NEAR(d, 5.8f, 1e-4f);
  EXPECT_EQ(g.Cast({0, 1, 0}, {0, 0, 1}, 5, 0, d, true, 3.0f), nullptr);
  EXPECT_EQ(d, 5);
}
