/*
 * Drives a character controller against boxes and checks where its feet end, which sides it
 * reports touching and whether it counts as grounded. Each test gets a fresh scene with a floor
 * whose top is y = 0, adds its obstacles and a runner, then calls Move once or once per simulated
 * frame; the displacement passed in is the whole motion, so gravity is a downward part the test
 * adds itself. No physics step is run here: the results come from Move alone. Expected positions
 * follow from the capsule's size plus its skin.
 */
#include "engine/physics/CharacterController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/PhysicsScene.h"

using namespace engine;

namespace {

// The runner's capsule (radius 0.5) is swept grown by its skin (0.08): it rests with its feet
// 0.08 above a floor and its side 0.58 from a wall's face.
constexpr float kRest = 0.08f;
constexpr float kReach = 0.58f;

class PhysicsCharacterController : public testing::Test, protected PhysicsScene {
 protected:
  // Centred half a unit down and 1 high, so its top is y = 0; it reaches 20 units from the origin
  // along x and z.
  PhysicsCharacterController() { Box("floor", Vec3(0, -0.5f, 0), Vec3(40, 1, 40)); }
  Vec3 Feet(const CharacterController& c) const { return c.transform().position(); }
};

TEST_F(PhysicsCharacterController, SettlesOnTheFloorItsSkinAbove) {
  auto& runner = Runner("runner", Vec3(0, 1, 0));
  // From y = 1 the full move would end at -1; the floor stops it at 0.08. The flags must equal
  // Below exactly, so a side reported by mistake fails too.
  EXPECT_EQ(runner.Move(Vec3(0, -2, 0)), CollisionFlags::Below);
  EXPECT_NEAR(Feet(runner).y, kRest, 1e-4f);
  EXPECT_TRUE(runner.isGrounded());
  // Pressing on while at rest must neither sink the runner nor lift it bit by bit.
  for (int i = 0; i < 10; ++i) runner.Move(Vec3(0, -0.2f, 0));
  EXPECT_NEAR(Feet(runner).y, kRest, 1e-4f);
  EXPECT_TRUE(runner.isGrounded());

  // A move that leaves the floor clears the grounded state at once: the feet end at 0.08 + 0.5 =
  // 0.58.
  EXPECT_EQ(runner.Move(Vec3(0, 0.5f, 0)), CollisionFlags::None);
  EXPECT_FALSE(runner.isGrounded());
  EXPECT_NEAR(Feet(runner).y, kRest + 0.5f, 1e-4f);
}

struct SlideCase {
  std::string name;
  Vec3 motion;
  // Where the feet should be after the one move.
  float x, z;
  bool touchesWall;
};

// GoogleTest finds this by the argument's type and prints the name in place of the struct's raw
// bytes.
void PrintTo(const SlideCase& c, std::ostream* os) { *os << c.name; }

class PhysicsCharacterControllerSlide : public PhysicsCharacterController,
                                        public testing::WithParamInterface<SlideCase> {};

TEST_P(PhysicsCharacterControllerSlide, KeepsWhatRunsAlongTheWall) {
  const SlideCase& c = GetParam();
  Box("wall", Vec3(1.5f, 1, 0), Vec3(1, 4, 40));  // its face at x = 1
  auto& runner = Runner("runner", Vec3(0, kRest, 0));
  // The small downward part keeps the runner in contact with the floor, so Below is set as well;
  // that is why the flags are masked with Sides further down.
  const CollisionFlags flags = runner.Move(c.motion + Vec3(0, -0.1f, 0));
  EXPECT_NEAR(Feet(runner).x, c.x, 1e-3f);
  EXPECT_NEAR(Feet(runner).z, c.z, 1e-3f);
  EXPECT_NEAR(Feet(runner).y, kRest, 1e-3f);
  EXPECT_LE(Feet(runner).x, 1 - kReach + 1e-4f);
  EXPECT_EQ(Any(flags & CollisionFlags::Sides), c.touchesWall);
  EXPECT_TRUE(runner.isGrounded());
}

// At the wall x stops at 1 - 0.58 = 0.42 while z keeps its full 2. Shallow asks for x = 0.5, just
// past that stop, so even a slight approach counts as a touch.
INSTANTIATE_TEST_SUITE_P(Moves, PhysicsCharacterControllerSlide,
                         testing::Values(SlideCase{"HeadOn", {2, 0, 0}, 1 - kReach, 0, true},
                                         SlideCase{"HalfRight", {2, 0, 2}, 1 - kReach, 2, true},
                                         SlideCase{"Shallow", {0.5f, 0, 2}, 1 - kReach, 2, true},
                                         SlideCase{"Along", {0, 0, 2}, 0, 2, false},
                                         SlideCase{"Away", {-1, 0, 2}, -1, 2, false}));

// However far one move goes (20 units a second in a 0.1 second frame), a wall 5 cm thin, turned
// or not, or a track obstacle is never passed and never entered.
struct TunnelCase {
  std::string name;
  Vec3 wallCenter;
  Vec3 wallSize;
  Quat wallTurn;
  Vec3 motion;  // per frame, gravity included
};

void PrintTo(const TunnelCase& c, std::ostream* os) { *os << c.name; }

class PhysicsCharacterControllerTunnel : public PhysicsCharacterController,
                                         public testing::WithParamInterface<TunnelCase> {};

TEST_P(PhysicsCharacterControllerTunnel, NeverPassesASolid) {
  const TunnelCase& c = GetParam();
  auto& wall = Box("wall", c.wallCenter, c.wallSize, c.wallTurn);
  auto& runner = Runner("runner", Vec3(0, kRest, 0));
  // Taken before the first move, as the reference for which side of the wall the runner belongs
  // on.
  const Vec3 startSide = Feet(runner) - c.wallCenter;
  const Vec3 normal = c.wallTurn * kRight;  // the thin axis
  for (int frame = 0; frame < 10; ++frame) {
    runner.Move(c.motion);
    // Both factors are signed distances from the wall's middle plane, so the product is positive
    // while the runner is on its starting side. In TwoUnitsAFrame the start gives -1.025; a runner
    // past the wall would give a positive distance and a negative product.
    EXPECT_GT(glm::dot(Feet(runner) - c.wallCenter, normal) * glm::dot(startSide, normal), 0) << "frame " << frame;
    EXPECT_FALSE(Overlap(runner.worldShape(), wall.worldShape())) << "frame " << frame;
  }
  // These are the flags of the last move: after ten frames the runner must still be pressing on
  // the wall, which shows that it got there at all.
  EXPECT_TRUE(Any(runner.collisionFlags() & CollisionFlags::Sides));
}

// SixtyFramesASecond goes a third of a unit a frame and so needs several frames to arrive; the
// two-unit moves would clear the wall in one. Aslant drifts 7 units along z in ten frames, short
// of the wall's end at 10, so it cannot get round. TrackObstacle is turned a quarter, which lays
// its 1 unit side along z and puts its front at 2.5.
INSTANTIATE_TEST_SUITE_P(
    Speeds, PhysicsCharacterControllerTunnel,
    testing::Values(TunnelCase{"TwoUnitsAFrame", {1.025f, 1, 0}, {0.05f, 4, 20}, Identity(), {2, -1.2f, 0}},
                    TunnelCase{"SixtyFramesASecond", {1.025f, 1, 0}, {0.05f, 4, 20}, Identity(), {20.0f / 60, -0.2f, 0}},
                    TunnelCase{"Aslant", {1.025f, 1, 0}, {0.05f, 4, 20}, Identity(), {2, -1.2f, 0.7f}},
                    TunnelCase{"TurnedWall", {1.5f, 1, 1.5f}, {0.05f, 4, 20}, Euler(0, -45, 0), {1.4f, -1.2f, 1.4f}},
                    TunnelCase{"ThinAndTall", {1.5f, 1, 0}, {0.01f, 2, 2}, Identity(), {2, 0, 0}},
                    TunnelCase{"TrackObstacle", {0, 0.5f, 3}, {1, 1, 0.5f}, Euler(0, 90, 0), {0, -1.2f, 2}}));

struct StepCase {
  std::string name;
  float height;
  bool climbs;
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class PhysicsCharacterControllerStep : public PhysicsCharacterController,
                                       public testing::WithParamInterface<StepCase> {};

TEST_P(PhysicsCharacterControllerStep, ClimbsLedgesUpToItsStepOffset) {
  const StepCase& c = GetParam();
  Box("ledge", Vec3(2.5f, c.height / 2, 0), Vec3(3, c.height, 4));  // its front at x = 1
  auto& runner = Runner("runner", Vec3(0, kRest, 0));
  // Twenty frames of 0.2 ask for 4 units in all, while the ledge runs from x = 1 to x = 4.
  for (int frame = 0; frame < 20; ++frame) runner.Move(Vec3(0.2f, -0.2f, 0));
  if (c.climbs) {
    EXPECT_NEAR(Feet(runner).y, c.height + kRest, 1e-3f);
    // The full 4 units: climbing must cost no forward motion.
    EXPECT_NEAR(Feet(runner).x, 4.0f, 1e-3f);
  } else {
    EXPECT_NEAR(Feet(runner).y, kRest, 1e-3f);
    EXPECT_NEAR(Feet(runner).x, 1 - kReach, 1e-3f);
  }
  EXPECT_TRUE(runner.isGrounded());
}

// The heights lie on both sides of the step offset: 0.25 is climbed, 0.8 blocks like a wall.
INSTANTIATE_TEST_SUITE_P(Ledges, PhysicsCharacterControllerStep,
                         testing::Values(StepCase{"Kerb", 0.1f, true}, StepCase{"Step", 0.25f, true},
                                         StepCase{"Wall", 0.8f, false}, StepCase{"Obstacle", 1.0f, false}));

TEST_F(PhysicsCharacterController, StandsOnAnEdgeWhileItsAxisIsOverTheFloorAndSlidesOffPastIt) {
  Box("platform", Vec3(-5, 2.5f, 0), Vec3(10, 1, 10));  // top at y = 3, edge at x = 0
  // The two runners stand 6 units apart in z, so that neither can touch the other.
  auto& over = Runner("over", Vec3(-0.2f, 3 + kRest, 3));
  auto& past = Runner("past", Vec3(0.2f, 3.5f, -3));
  for (int frame = 0; frame < 30; ++frame) {
    over.Move(Vec3(0, -0.2f, 0));
    EXPECT_TRUE(over.isGrounded());
  }
  EXPECT_NEAR(Feet(over).x, -0.2f, 1e-4f);
  EXPECT_NEAR(Feet(over).y, 3 + kRest, 1e-4f);

  // The fall would end at y = 2.9, but the rounded end meets the edge first. With the axis 0.2
  // outside, contact comes at feet height 3 - 0.5 + sqrt(0.58² - 0.2²), about 3.04.
  past.Move(Vec3(0, -0.6f, 0));
  EXPECT_TRUE(past.isGrounded());  // held by the edge under its rounded end
  EXPECT_GT(Feet(past).x, 0.2f);
  for (int frame = 0; frame < 60; ++frame) past.Move(Vec3(0, -0.2f, 0));
  EXPECT_LT(Feet(past).y, 1.0f);  // off the platform and down to the floor below
  // To fall past the edge its side has to clear it, so the axis ends about 0.58 out; 0.05 is
  // slack.
  EXPECT_GT(Feet(past).x, kReach - 0.05f);
}

TEST_F(PhysicsCharacterController, CornerStopsItWithoutJitter) {
  Box("east", Vec3(1.5f, 1, 0), Vec3(1, 4, 10));
  Box("north", Vec3(0, 1, 1.5f), Vec3(10, 4, 1));
  auto& runner = Runner("runner", Vec3(0, kRest, 0));
  runner.Move(Vec3(1, -0.1f, 1));
  const Vec3 stop = Feet(runner);
  EXPECT_NEAR(stop.x, 1 - kReach, 1e-3f);
  EXPECT_NEAR(stop.z, 1 - kReach, 1e-3f);
  for (int frame = 0; frame < 10; ++frame) {
    runner.Move(Vec3(1, -0.1f, 1));
    // Every frame pushes into both walls again. Sliding off one must not lead into the other and
    // back, so the position is held to 1e-4 of the first stop.
    EXPECT_LT(glm::distance(Feet(runner), stop), 1e-4f) << "frame " << frame;
  }
}

TEST_F(PhysicsCharacterController, HeadStopsUnderACeiling) {
  Box("ceiling", Vec3(0, 3.5f, 0), Vec3(10, 1, 10));  // its underside at y = 3
  auto& runner = Runner("runner", Vec3(0, kRest, 0));
  EXPECT_EQ(runner.Move(Vec3(0, 2, 0)), CollisionFlags::Above);
  // The capsule is 2 high and keeps its skin below the ceiling too: 3 - 2 - 0.08 = 0.92, where the
  // free move would reach 2.08.
  EXPECT_NEAR(Feet(runner).y, 3 - 2 - kRest, 1e-3f);
}

TEST_F(PhysicsCharacterController, TeleportIsNotSwept) {
  std::vector<std::string> journal;
  Box("wall", Vec3(1.5f, 1, 0), Vec3(1, 4, 40));
  Sphere("coin", Vec3(2.5f, 1, 0), 0.3f, 0, true).gameObject().AddComponent<TriggerLog>(journal);
  auto& runner = Runner("runner", Vec3(0, kRest, 0));
  // Wall and coin both lie between x = 0 and x = 4. Setting the position jumps over them, and the
  // next Move starts from the new place rather than sweeping from the old one.
  runner.transform().SetPosition(Vec3(4, kRest, 0));
  runner.Move(Vec3(0.1f, -0.1f, 0));
  EXPECT_NEAR(Feet(runner).x, 4.1f, 1e-4f);
  EXPECT_TRUE(journal.empty());
}

TEST_F(PhysicsCharacterController, SunkIntoSolidsItIsPushedOut) {
  Box("wall", Vec3(1.5f, 1, 0), Vec3(1, 4, 40));
  auto& runner = Runner("runner", Vec3(0, -0.3f, 0));
  // Even a move of zero length resolves an overlap: the feet rise from -0.3 to 0.08.
  runner.Move(Vec3(0));
  EXPECT_NEAR(Feet(runner).y, kRest, 1e-3f);
  runner.transform().SetPosition(Vec3(0.8f, kRest, 0));  // half its radius into the wall
  runner.Move(Vec3(0, -0.1f, 0));
  EXPECT_NEAR(Feet(runner).x, 1 - kReach, 1e-3f);
  EXPECT_NEAR(Feet(runner).y, kRest, 1e-3f);
}

TEST_F(PhysicsCharacterController, PassesThroughAnIgnoredColliderWhileBothStayOn) {
  auto& obstacle = Box("obstacle", Vec3(1.5f, 0.5f, 0), Vec3(1, 1, 4));
  auto& runner = Runner("runner", Vec3(0, kRest, 0));
  physics.IgnoreCollision(runner, obstacle);
  EXPECT_TRUE(physics.GetIgnoreCollision(obstacle, runner));
  for (int frame = 0; frame < 10; ++frame) runner.Move(Vec3(0.3f, -0.1f, 0));
  // Ten moves of 0.3 with nothing lost, straight through the obstacle's span from x = 1 to 2.
  EXPECT_NEAR(Feet(runner).x, 3.0f, 1e-4f);

  // switched off and on again, the obstacle has forgotten the ignore
  obstacle.gameObject().SetActive(false);
  obstacle.gameObject().SetActive(true);
  EXPECT_FALSE(physics.GetIgnoreCollision(obstacle, runner));
  for (int frame = 0; frame < 10; ++frame) runner.Move(Vec3(-0.3f, -0.1f, 0));
  // Coming back from x = 3 it now meets the far face at x = 2 and stops 0.58 short of it.
  EXPECT_NEAR(Feet(runner).x, 2 + kReach, 1e-3f);

  // and the same when the runner goes
  physics.IgnoreCollision(runner, obstacle);
  runner.SetEnabled(false);
  runner.SetEnabled(true);
  EXPECT_FALSE(physics.GetIgnoreCollision(obstacle, runner));
}

TEST_F(PhysicsCharacterController, ItsOwnPartsNeverBlockIt) {
  auto& runner = Runner("runner", Vec3(0, kRest, 0));
  GameObject& part = Object("shield", Vec3(0, 0.5f, 0.4f), Identity(), 0, &runner.gameObject());
  // The sphere overlaps the capsule and dips below the floor; if it counted as an obstacle or as
  // part of the swept body, the runner would be held back or lifted.
  part.AddComponent<SphereCollider>(0.6f);
  Box("wall", Vec3(1.5f, 1, 0), Vec3(1, 4, 40));
  runner.Move(Vec3(0, 0, 2));
  EXPECT_NEAR(Feet(runner).z, 2.0f, 1e-4f);
  EXPECT_NEAR(Feet(runner).y, kRest, 1e-4f);
}

TEST_F(PhysicsCharacterController, SwitchedOffItStaysPut) {
  auto& runner = Runner("runner", Vec3(0, kRest, 0));
  runner.SetEnabled(false);
  EXPECT_EQ(runner.Move(Vec3(1, 0, 0)), CollisionFlags::None);
  EXPECT_EQ(Feet(runner), Vec3(0, kRest, 0));
}

TEST_F(PhysicsCharacterController, RunsALongTrackOfTurnedModulesAtFullSpeed) {
  // floors laid end to end along z, every other one turned a quarter; obstacles off the lane
  for (int i = 0; i < 100; ++i) {
    const float z = static_cast<float>(i) * 4.5f;
    // Either way a module is 4 wide and 4.5 long: the even ones have their sizes swapped and the
    // quarter turn swaps them back. Centred at 9.75 and 0.5 thick, each has its top at y = 10.
    Box("module", Vec3(0, 9.75f, z + 2.25f), i % 2 ? Vec3(4, 0.5f, 4.5f) : Vec3(4.5f, 0.5f, 4), Euler(0, i % 2 ? 0.f : 90.f, 0));
    Box("obstacle", Vec3(1.5f, 10.5f, z + 2), Vec3(1, 1, 0.5f));
  }
  auto& runner = Runner("runner", Vec3(0, 10 + kRest, 0.5f));
  const float dt = 0.1f;
  for (int frame = 0; frame < 200; ++frame) {
    runner.Move(Vec3(0, -12 * dt, 20 * dt));
    // ASSERT ends the test at the first bad frame, since the frames after it would only repeat the
    // failure.
    ASSERT_TRUE(runner.isGrounded()) << "frame " << frame;
    ASSERT_NEAR(Feet(runner).y, 10 + kRest, 1e-3f) << "frame " << frame;
  }
  // 200 frames of 2 units make 400, within the track's 450. A catch at any seam between modules
  // would show as lost distance.
  EXPECT_NEAR(Feet(runner).z, 0.5f + 400, 1e-2f);
}

}  // namespace
