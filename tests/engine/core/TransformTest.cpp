/*
 * Checks how a transform's rotation, parenting, kept matrices and active state behave, each test
 * building a small hierarchy in its own quiet world. No test runs a frame, so what is read comes
 * straight from the setters and getters. Poses are compared within a small tolerance, but world
 * matrices are compared byte by byte against products rebuilt from the local values. The
 * activation test reads the order of moments from a journal.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "MomentRecorder.h"
#include "support/TestWorld.h"

using engine::Vec3;

namespace {
// Allows an absolute error of 1e-5 on each axis. The checks are non-fatal, so one call can report
// all three axes, each labelled with `what`.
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
  // The same heading could be written as -90; the expected 270 pins the reading to a positive
  // angle.
  t.SetForward(Vec3(-1, 0, 0));
  ExpectNear(t.eulerAngles(), Vec3(0, 270, 0), "look left");
}

TEST(Transform, ChildFollowsParentAndKeepsWorldPoseWhenReparented) {
  engine::World world(QuietWorld());
  auto& parent = world.CreateObject("p");
  auto& child = world.CreateObject("c", &parent);
  child.transform().SetLocalPosition({0, 0, 4.5f});
  parent.transform().SetPositionAndRotation({10, 0, 0}, engine::Euler(0, 90, 0));
  // The parent's quarter yaw turns the child's local +Z into world +X, so 4.5 along Z lands at 10
  // + 4.5 = 14.5 on X.
  ExpectNear(child.transform().position(), Vec3(14.5f, 0, 0), "exit point after a turn");
  ExpectNear(parent.transform().InverseTransformPoint(child.transform().position()), Vec3(0, 0, 4.5f), "inverse");
  child.SetParent(nullptr);
  ExpectNear(child.transform().position(), Vec3(14.5f, 0, 0), "kept on detach");
  child.transform().SetPosition({1, 2, 3});
  // The parent still stands at x = 10 with its yaw, so keeping the world pose means a new local
  // position, here about (-3, 2, -9).
  child.SetParent(&parent);
  ExpectNear(child.transform().position(), Vec3(1, 2, 3), "kept on attach");
}

// World matrices are kept and made again only when something they come from changes: what is
// kept must be the very bits of a fresh product, and a change anywhere up the chain (a setter,
// a new parent) must show at once.
TEST(Transform, KeptWorldMatricesAreFreshProductsAndFollowEveryChangeAbove) {
  engine::World world(QuietWorld());
  auto& root = world.CreateObject("module");
  root.transform().SetPositionAndRotation({3, 0, 40}, engine::Euler(0, 90, 0));
  auto& other = world.CreateObject("other");
  other.transform().SetLocalPosition({-7, 1, 2});
  std::vector<engine::GameObject*> groups;
  std::vector<engine::Transform*> leaves;
  for (int g = 0; g < 3; ++g) {
    auto& group = world.CreateObject("group", &root);
    group.transform().SetLocalPosition({float(g) - 1, 0.5f, 2.0f * g});
    group.transform().SetLocalScale({1, 2, 0.5f});
    groups.push_back(&group);
    for (int i = 0; i < 4; ++i) {
      auto& leaf = world.CreateObject("coin", &group);
      leaf.transform().SetLocalPosition({0, 0.3f * i, 1.7f * i});
      leaf.transform().SetLocalRotation(engine::Euler(10.0f * i, 33, 0));
      leaves.push_back(&leaf.transform());
    }
  }
  const auto localOf = [](const engine::Transform& t) {
    return glm::translate(engine::Mat4(1), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(engine::Mat4(1), t.localScale());
  };
  // A std::function, because the lambda calls itself by name. The grouping matters: float products
  // grouped another way can differ in their last bits, which memcmp would report.
  const std::function<engine::Mat4(const engine::Transform&)> fresh = [&](const engine::Transform& t) {
    return t.parent() ? fresh(*t.parent()) * localOf(t) : localOf(t);
  };
  const auto expectFresh = [&](const char* when) {
    // Testing before the decrement visits 11 down to 0 without wrapping the unsigned index.
    for (size_t i = leaves.size(); i-- > 0;) {
      const engine::Mat4 made = fresh(*leaves[i]);
      EXPECT_EQ(std::memcmp(&leaves[i]->localToWorld(), &made, sizeof made), 0) << when << ", leaf " << i;
    }
  };
  expectFresh("first read");
  // Leaf 5 is the second coin of groups[1] (1 * 4 + 1), so it lies below the root that moves next.
  const uint64_t stamp = leaves[5]->worldStamp();
  expectFresh("read again");
  EXPECT_EQ(leaves[5]->worldStamp(), stamp) << "nothing changed, nothing made again";
  root.transform().SetLocalPosition(root.transform().localPosition() + Vec3(5, 0, 0));
  expectFresh("the root moved");
  EXPECT_NE(leaves[5]->worldStamp(), stamp);
  groups[1]->transform().SetLocalScale({1, 3, 0.5f});
  expectFresh("a group grew");
  leaves[2]->SetLocalRotation(engine::Euler(0, 0, 45));
  expectFresh("a leaf turned");
  leaves[0]->SetLocalPosition({0, 0, -0.0f});  // equal to the +0 it was, yet other bits
  expectFresh("a leaf's sign of zero");
  // Reparenting may rewrite the group's local values; `fresh` reads them anew, along with the new
  // parent chain.
  groups[2]->SetParent(&other);
  expectFresh("a group moved to another parent");
  other.transform().SetLocalRotation(engine::Euler(0, -30, 0));
  expectFresh("its new parent turned");
  // the root read alone between two moves: the leaves below stay out of date through both
  root.transform().SetLocalPosition(root.transform().localPosition() - Vec3(0, 0, 2));
  (void)root.transform().localToWorld();
  // The read just before brought the root up to date but not its leaves, so a current root must
  // not be taken as proof that what lies below it is current.
  root.transform().SetLocalRotation(engine::Euler(0, 45, 0));
  groups[0]->transform().SetLocalScale({0.25f, 2, 0.5f});
  expectFresh("moved twice, read between");
  // a change shows only below it, and the same bits written again are no change
  const uint64_t aside = leaves[1]->worldStamp();  // under the first group
  groups[1]->transform().SetLocalPosition({4, 4, 4});
  leaves[1]->SetLocalRotation(leaves[1]->localRotation());
  groups[0]->transform().SetLocalScale(groups[0]->transform().localScale());
  expectFresh("a neighbouring branch moved");
  EXPECT_EQ(leaves[1]->worldStamp(), aside);
}

TEST(Transform, ActivationFollowsTheHierarchy) {
  std::vector<std::string> j;
  engine::World world(QuietWorld());
  auto& parent = world.CreateObject("p");
  auto& child = world.CreateObject("c", &parent);
  child.AddComponent<MomentRecorder>(j);
  // Switches the child off through its parent alone, which gives the journal's OnDisable while the
  // child's own flag stays on.
  parent.SetActive(false);
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());
  // The child is already inactive through its parent, so this adds no second OnDisable.
  child.SetActive(false);
  parent.SetActive(true);  // the child stays off: its own flag is off
  child.SetActive(true);
  // Awake appears once despite two activations, and Start is absent because no frame has run.
  EXPECT_EQ(j, (std::vector<std::string>{"Awake", "OnEnable", "OnDisable", "OnEnable"}));
}
