#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/camera/StateDrivenCamera.h"
#include "engine/camera/ViewGuard.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/MeshRenderer.h"
#include "support/TestWorld.h"

using engine::GameObject;
using engine::Vec3;

namespace {

// One follow view behind a figure that faces +z at the origin, shown through a guarded driver.
struct GuardedRig {
  engine::World world{QuietWorld()};
  GameObject& root = world.CreateObject("Rig");
  GameObject& output = world.CreateObject("Main Camera");
  engine::StateDrivenCamera& driver = root.AddComponent<engine::StateDrivenCamera>();
  engine::ViewGuard& guard = root.AddComponent<engine::ViewGuard>();
  engine::VirtualCamera& view = world.CreateObject("CM Follow", &root).AddComponent<engine::VirtualCamera>();
  GameObject& figure = world.CreateObject("Figure");

  GuardedRig() {
    root.AddComponent<engine::Animator>();
    driver.instructions = {{"", &view}};
    driver.output = &output;
    driver.guard = &guard;
    figure.AddComponent<engine::CharacterController>(0.35f, 1.6f, Vec3{0, 0.8f, 0});
    figure.AddComponent<engine::MeshRenderer>().size = {0.6f, 1.6f, 0.4f};
    view.followOffset = {0, 3, -5};
    view.lookAtOffset = {0, 1, 0};
    view.SetFollow(&figure.transform());
    view.SetLookAt(&figure.transform());
  }
  GameObject& Box(const char* name, const Vec3& at, const Vec3& size) {
    GameObject& o = world.CreateObject(name);
    o.transform().SetPosition(at);
    o.AddComponent<engine::MeshRenderer>().size = size;
    return o;
  }
  Vec3 Eye() const { return output.transform().position(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(1.0 / 60);
  }
};

}  // namespace

TEST(ViewGuard, AWallAcrossTheLineBringsTheViewInFrontOfItAndItEasesBackOnceClear) {
  GuardedRig rig;
  GameObject& wall = rig.Box("Wall", {0, 2, -3}, {6, 4, 0.4f});
  rig.Frames(2);
  // in front of the wall's face (z = -2.8) by the guard's radius, on the line to the figure
  const Vec3 eye = rig.Eye();
  EXPECT_GT(eye.z, -2.8f + rig.guard.radius - 0.01f);
  EXPECT_LT(eye.z, -2.0f);
  EXPECT_NEAR(eye.x, 0, 1e-4f);
  EXPECT_GE(rig.guard.Geometry().Clearance(eye), rig.guard.radius - 0.01f);

  wall.SetActive(false);
  rig.Frames(1);
  EXPECT_GT(rig.Eye().z, -4.9f);  // not back in one frame
  EXPECT_LT(rig.Eye().z, eye.z);
  rig.Frames(90);
  EXPECT_NEAR(rig.Eye().z, -5, 1e-3f);
  EXPECT_NEAR(rig.Eye().y, 3, 1e-3f);
}

TEST(ViewGuard, SmallPiecesFadeWhileTheyHideTheFigureAndGetTheirOwnOpacityBack) {
  GuardedRig rig;
  // an obstacle just behind the figure, across the line to its body but not to the camera
  GameObject& obstacle = rig.Box("Obstacle", {0, 1, -1.2f}, {1.2f, 2, 0.6f});
  engine::Material& look = obstacle.GetComponent<engine::MeshRenderer>()->material();
  look.color.a = 0.9f;
  rig.Frames(2);
  EXPECT_NEAR(rig.Eye().z, -5, 1e-3f);  // the view stays where it is
  EXPECT_FLOAT_EQ(look.color.a, rig.guard.fadeAlpha);

  obstacle.transform().SetPosition({5, 1, -1.2f});
  rig.Frames(static_cast<int>(rig.guard.fadeHold * 60) - 2);
  EXPECT_FLOAT_EQ(look.color.a, rig.guard.fadeAlpha);  // held a moment, so it does not flicker
  rig.Frames(4);
  EXPECT_FLOAT_EQ(look.color.a, 0.9f);
}

TEST(ViewGuard, TheViewNeverStandsInsideAPieceHoweverSmall) {
  GuardedRig rig;
  rig.Box("Lantern", {0, 3, -5}, {0.5f, 0.5f, 0.5f});
  rig.Frames(2);
  EXPECT_GE(rig.guard.Geometry().Clearance(rig.Eye()), rig.guard.radius - 0.01f);
  EXPECT_GT(rig.Eye().z, -5);
}

TEST(ViewGuard, ViewsOfPlacesAreLeftAsTheDesignerSetThem) {
  GuardedRig rig;
  rig.view.SetFollow(&rig.Box("Spot", {0, 0, 0}, {0.01f, 0.01f, 0.01f}).transform());
  rig.Box("Wall", {0, 2, -3}, {6, 4, 0.4f});
  rig.Frames(2);
  EXPECT_NEAR(rig.Eye().z, -5, 1e-3f);
}

TEST(ViewGuard, TheFiguresSightPointsStandOnItsBodyAndTurnWithIt) {
  engine::World world(QuietWorld());
  GameObject& figure = world.CreateObject("Figure");
  auto& body = figure.AddComponent<engine::CharacterController>(0.35f, 1.6f, Vec3{0, 0.8f, 0});
  figure.transform().SetPosition({10, 0, 0});
  figure.transform().SetRotation(engine::Euler(0, 90, 0));  // facing +x
  const auto points = engine::ViewGuard::SightPoints(figure.transform(), body);
  for (const Vec3& p : points) {
    EXPECT_GT(p.y, 0);
    EXPECT_LT(p.y, 1.6f);
    EXPECT_NEAR(p.x, 10, 1e-4f);  // across the heading, the feet differ only in z
  }
  EXPECT_GT(points[0].y, points[1].y);
  EXPECT_GT(points[1].y, points[2].y);
  EXPECT_GT(points[2].y, points[3].y);
  EXPECT_NE(points[3].z, points[4].z);
}

TEST(ViewGuard, AHoldKeepsTheShownPoseWhileTheViewMovesOnAndAPunchAndAKickComeIn) {
  GuardedRig rig;
  rig.Frames(2);
  const Vec3 still = rig.Eye();
  rig.guard.Hold(0.05f);
  rig.figure.transform().SetPosition({0, 0, 2});
  rig.Frames(3);  // 50 ms
  EXPECT_EQ(rig.Eye(), still);
  rig.Frames(1);
  EXPECT_NEAR(rig.Eye().z, -3, 1e-3f);  // the view's own place again

  // in by a third of the way to the point, eased over the time given, and staying there
  const Vec3 focus{0, 1, 2};
  rig.guard.Punch(focus, 0.3f, 0.1f);
  rig.Frames(1);
  EXPECT_GT(rig.Eye().z, -3 + 0.01f);
  rig.Frames(10);
  const Vec3 in = Vec3{0, 3, -3} + (focus - Vec3{0, 3, -3}) * 0.3f;
  EXPECT_NEAR(glm::length(rig.Eye() - in), 0, 1e-3f);
  rig.guard.ReleasePunch(0.1f);
  rig.Frames(10);
  EXPECT_NEAR(rig.Eye().z, -3, 1e-3f);

  // a kick goes in and comes back by itself
  rig.guard.Kick(focus, 0.2f, 0.1f);
  rig.Frames(3);
  EXPECT_GT(rig.Eye().z, -3 + 0.1f);
  rig.Frames(5);
  EXPECT_NEAR(rig.Eye().z, -3, 1e-3f);
}
