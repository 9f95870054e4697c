#include <gtest/gtest.h>

#include <vector>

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

// Physics reads every collider's world matrix in one pass and shares the parents' products:
// the shared figures must be the very same bits, and a pass over must forget them.
TEST(Transform, SharedParentsGiveTheSameMatricesAndForgetThemAfterThePass) {
  engine::World world(QuietWorld());
  auto& root = world.CreateObject("module");
  root.transform().SetPositionAndRotation({3, 0, 40}, engine::Euler(0, 90, 0));
  std::vector<engine::Transform*> leaves;
  for (int g = 0; g < 3; ++g) {
    auto& group = world.CreateObject("group", &root);
    group.transform().localPosition = {float(g) - 1, 0.5f, 2.0f * g};
    group.transform().localScale = {1, 2, 0.5f};
    for (int i = 0; i < 4; ++i) {
      auto& leaf = world.CreateObject("coin", &group);
      leaf.transform().localPosition = {0, 0.3f * i, 1.7f * i};
      leaf.transform().localRotation = engine::Euler(10.0f * i, 33, 0);
      leaves.push_back(&leaf.transform());
    }
  }
  std::vector<engine::Mat4> alone;
  for (auto* t : leaves) alone.push_back(t->localToWorld());
  {
    const engine::Transform::SharedParents shared;
    for (int pass = 0; pass < 2; ++pass)
      for (size_t i = leaves.size(); i-- > 0;)
        EXPECT_TRUE(leaves[i]->localToWorld() == alone[i]) << "leaf " << i << " pass " << pass;
  }
  root.transform().localPosition.x += 5;
  {
    const engine::Transform::SharedParents shared;
    ExpectNear(Vec3(leaves[0]->localToWorld()[3]), Vec3(alone[0][3]) + Vec3(5, 0, 0), "moved after the pass");
  }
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
