#include <gtest/gtest.h>

#include <vector>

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
  Box(world, "Coin", {0, 1, 3}, {0.5f, 0.5f, 0.1f}).SetLayer(engine::LayerMask::IgnoreRaycast);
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

namespace {

// Two readings of one scene, the whole of it and the part near the asked places, compared
// query by query: the same piece (by what draws it) and the same distance, bit for bit. The near
// reading is one kept from change to change, as a camera keeps it from frame to frame.
void ExpectNearReadsAnswerAsTheWhole(ViewGeometry& near, const engine::World& world, const GameObject* skip,
                                     const char* when) {
  struct Ask {
    Vec3 from, to;
    float grow;
  } asks[] = {
      {{0, 1.5f, -2}, {0, 1.5f, 30}, 0.3f},   // down the whole row
      {{0, 4, 3}, {0, 0.2f, 3}, 0},           // straight down on a floor
      {{-3, 1, 12}, {3, 1, 12}, 0.3f},        // across a turned piece
      {{1.2f, 0.9f, 7.9f}, {1.2f, 0.9f, 8.1f}, 0.3f},  // a short stretch at a child
      {{0, 30, 60}, {0, 31, 61}, 0},          // far from everything
  };
  for (const Ask& a : asks) {
    SCOPED_TRACE(::testing::Message() << when << " from " << a.from.x << "," << a.from.y << "," << a.from.z);
    ViewGeometry whole;
    whole.Gather(world, skip);
    near.GatherNear(world, skip, ViewGeometry::Around(a.from, a.from, 0.1f));
    const Vec3 along = a.to - a.from;
    const float length = glm::length(along);
    float dw = 0, dn = 0;
    const auto* cw = whole.Cast(a.from, along / length, length, a.grow, dw, true);
    const auto* cn = near.Cast(a.from, along / length, length, a.grow, dn, true);
    EXPECT_EQ(cw ? cw->mesh : nullptr, cn ? cn->mesh : nullptr);
    EXPECT_EQ(dw, dn);
    const auto* nw = whole.Near(a.to, 1.0f);
    const auto* nn = near.Near(a.to, 1.0f);
    EXPECT_EQ(nw ? nw->mesh : nullptr, nn ? nn->mesh : nullptr);
    const auto* hw = whole.Hiding(a.from, a.to);
    const auto* hn = near.Hiding(a.from, a.to);
    EXPECT_EQ(hw ? hw->mesh : nullptr, hn ? hn->mesh : nullptr);
    EXPECT_EQ(whole.Clearance(a.to), near.Clearance(a.to));
    EXPECT_EQ(whole.Clearance(a.from), near.Clearance(a.from));
  }
}

}  // namespace

TEST(ViewGeometry, AReadNearAPlaceAnswersAsTheWholeSceneWhateverChangesBetweenReads) {
  engine::World world(QuietWorld());
  // a row of floors and walls, a turned piece, children under a moving parent
  std::vector<GameObject*> floors;
  for (int i = 0; i < 8; ++i) floors.push_back(&Box(world, "Floor", {0, 0, 4.0f * i}, {3, 0.4f, 4}));
  GameObject& wall = Box(world, "Wall", {0, 1.5f, 20}, {4, 3, 0.4f});
  GameObject& turned = Box(world, "Turned", {0, 1, 12}, {1, 2, 1});
  turned.transform().SetRotation(engine::Euler({0, 45, 0}));
  GameObject& parent = world.CreateObject("Module");
  parent.transform().SetPosition({1, 0, 6});
  GameObject& child = Box(world, "Post", {1.2f, 1, 8}, {0.3f, 2, 0.3f}, &parent);
  GameObject& figure = Box(world, "Figure", {0, 1, 3}, {0.5f, 1.8f, 0.5f});
  ViewGeometry near;
  ExpectNearReadsAnswerAsTheWhole(near, world, &figure, "as built");

  // what changes the scene's shape, and what changes only a piece's place or look
  floors[2]->SetActive(false);
  ExpectNearReadsAnswerAsTheWhole(near, world, &figure, "a floor turned off");
  parent.transform().SetLocalPosition(parent.transform().localPosition() + Vec3(0, 0, 3));
  turned.transform().SetLocalScale({2, 1, 2});
  ExpectNearReadsAnswerAsTheWhole(near, world, &figure, "moved and scaled");
  // a tree first read far off, whose piece a move two levels above it then brings where a read
  // looks (the place asked "far from everything")
  GameObject& distant = world.CreateObject("Distant");
  distant.transform().SetPosition({0, 0, 200});
  GameObject& group = world.CreateObject("Group", &distant);
  Box(world, "Arch", {0, 30.7f, 260.7f}, {0.4f, 0.4f, 0.4f}, &group);
  ExpectNearReadsAnswerAsTheWhole(near, world, &figure, "a tree far off");
  group.transform().SetLocalPosition({0, 0, -200});
  ExpectNearReadsAnswerAsTheWhole(near, world, &figure, "brought near by a move above it");
  child.SetLayer(engine::LayerMask::IgnoreRaycast);
  ExpectNearReadsAnswerAsTheWhole(near, world, &figure, "a layer queries skip");
  child.SetLayer(0);
  wall.AddComponent<engine::Fog>();
  ExpectNearReadsAnswerAsTheWhole(near, world, &figure, "a fog layer");
  // a tree that holds as many drawn objects as before, but another one of them
  child.SetActive(false);
  GameObject& beam = Box(world, "Beam", {1.2f, 0.9f, 8}, {0.2f, 0.2f, 2}, &parent);
  ExpectNearReadsAnswerAsTheWhole(near, world, &figure, "one piece for another");
  child.SetActive(true);
  beam.SetLayer(engine::LayerMask::IgnoreRaycast);
  ExpectNearReadsAnswerAsTheWhole(near, world, &figure, "the other back and the new one skipped");
  child.SetParent(floors[1]);
  Box(world, "Late", {0, 1, 9}, {2, 2, 0.5f}, floors[2]);
  floors[2]->SetActive(true);
  ExpectNearReadsAnswerAsTheWhole(near, world, &figure, "moved under another, and a new piece");
  world.Destroy(*floors[4]);
  floors[5]->GetComponent<engine::MeshRenderer>()->SetEnabled(false);
  floors[6]->GetComponent<engine::MeshRenderer>()->material().color.a = 0.3f;
  ExpectNearReadsAnswerAsTheWhole(near, world, &figure, "destroyed, hidden and faded");
  world.FlushDestroyed();
  ExpectNearReadsAnswerAsTheWhole(near, world, nullptr, "freed, and the figure read too");
}

TEST(ViewGeometry, AReadNearAPlaceKeepsOnlyWhatCanTouchIt) {
  engine::World world(QuietWorld());
  for (int i = 0; i < 20; ++i) Box(world, "Floor", {0, 0, 4.0f * i}, {3, 0.4f, 4});
  ViewGeometry g;
  g.GatherNear(world, nullptr, ViewGeometry::Around({0, 0.1f, 40}, {0, 0.1f, 41}, 0.3f));
  EXPECT_EQ(g.Pieces().size(), 1u);  // the floor from z 38 to 42
  // a query further on reads what it reaches as well, and all between
  const ViewGeometry::Piece* under = g.Near({0, 0.5f, 60}, 0.5f);
  ASSERT_NE(under, nullptr);
  EXPECT_EQ(under->mesh, g.Pieces().back().mesh);
  EXPECT_EQ(g.Pieces().size(), 6u);
}
