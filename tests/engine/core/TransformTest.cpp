#include <gtest/gtest.h>

#include "MomentRecorder.h"
#include "support/TestWorld.h"

using engine::Vec3;

namespace {
void ExpectNear(const Vec3& a, const Vec3& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-5) << what;
  EXPECT_NEAR(a.y, b.y, 1e-5) << what;
  EXPECT_NEAR(a.z, b.z, 1e-5) << what;
}
}  // namespace

TEST(Transform, QuarterYawFacesTheWorldsRight) {
  engine::World world(QuietWorld());
  auto& t = world.CreateObject("o").transform();
  t.SetRotation(engine::Euler(0, 90, 0));
  ExpectNear(t.forward(), engine::kRight, "forward");
  ExpectNear(t.right(), Vec3(0, 0, -1), "right");
  ExpectNear(t.eulerAngles(), Vec3(0, 90, 0), "euler");
  t.SetForward(Vec3(-1, 0, 0));
  ExpectNear(t.eulerAngles(), Vec3(0, 270, 0), "look left");
}

TEST(Transform, ChildFollowsParentAndKeepsWorldPoseWhenReparented) {
  engine::World world(QuietWorld());
  auto& parent = world.CreateObject("p");
  auto& child = world.CreateObject("c", &parent);
  child.transform().localPosition = {0, 0, 4.5f};
  parent.transform().SetPositionAndRotation({10, 0, 0}, engine::Euler(0, 90, 0));
  ExpectNear(child.transform().position(), Vec3(14.5f, 0, 0), "exit point after a turn");
  ExpectNear(parent.transform().InverseTransformPoint(child.transform().position()), Vec3(0, 0, 4.5f), "inverse");
  child.SetParent(nullptr);
  ExpectNear(child.transform().position(), Vec3(14.5f, 0, 0), "kept on detach");
  child.transform().SetPosition({1, 2, 3});
  child.SetParent(&parent);
  ExpectNear(child.transform().position(), Vec3(1, 2, 3), "kept on attach");
}

TEST(Transform, ActivationFollowsTheHierarchy) {
  std::vector<std::string> j;
  engine::World world(QuietWorld());
  auto& parent = world.CreateObject("p");
  auto& child = world.CreateObject("c", &parent);
  child.AddComponent<MomentRecorder>(j);
  parent.SetActive(false);
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());
  child.SetActive(false);
  parent.SetActive(true);  // the child stays off: its own flag is off
  child.SetActive(true);
  EXPECT_EQ(j, (std::vector<std::string>{"Awake", "OnEnable", "OnDisable", "OnEnable"}));
}
