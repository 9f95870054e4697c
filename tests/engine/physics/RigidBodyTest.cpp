/*
 * Checks how a rigid body moves its object over fixed steps of 0.02 seconds, when it stands still,
 * and which colliders it carries. The tests step a small scene and compare velocity and position
 * with values worked out by hand.
 */
#include "engine/physics/RigidBody.h"

#include <gtest/gtest.h>

#include "engine/physics/PhysicsScene.h"

using namespace engine;

namespace {

class PhysicsRigidBody : public testing::Test, protected PhysicsScene {
 protected:
  static constexpr float kDt = 0.02f;
};

TEST_F(PhysicsRigidBody, ABrokenOffModuleFallsUnderGravityAndItsCollidersFollow) {
  GameObject& module = Object("module", Vec3(0, 10, 0));
  auto& body = module.AddComponent<RigidBody>();
  body.isKinematic = true;
  GameObject& floor = Object("floor", Vec3(0, 10, 0), Identity(), 0, &module);
  floor.AddComponent<BoxCollider>(Vec3(4, 0.5f, 4.5f));
  EXPECT_EQ(floor.GetComponent<BoxCollider>()->attachedRigidbody(), &body);

  Step(50);  // kinematic: held where it is
  EXPECT_EQ(module.transform().position(), Vec3(0, 10, 0));

  body.isKinematic = false;
  const int steps = 50;
  // After n steps the speed is g * dt * n and the path g * dt * dt * (1 + 2 + ... + n). For n = 50
  // that is 1.0 * g and 0.51 * g; moving before adding gravity would give 0.49 * g.
  Step(steps);
  // each step adds g dt to the velocity, then moves by it
  const float g = physics.gravity.y;
  EXPECT_NEAR(body.velocity.y, g * kDt * steps, 1e-4f);
  EXPECT_NEAR(module.transform().position().y, 10 + g * kDt * kDt * steps * (steps + 1) / 2, 1e-3f);
  RaycastHit hit;
  // The ray meets the floor's top, half its 0.5 thickness above the module, which shows that the
  // child's collider followed the fall.
  ASSERT_TRUE(physics.Raycast(Vec3(0, 20, 0), Vec3(0, -1, 0), hit));
  EXPECT_NEAR(hit.point.y, module.transform().position().y + 0.25f, 1e-3f);

  // put away and laid again: it starts from rest
  body.isKinematic = true;
  module.SetActive(false);
  module.SetActive(true);
  body.isKinematic = false;
  Step();
  EXPECT_NEAR(body.velocity.y, g * kDt, 1e-6f);
}

TEST_F(PhysicsRigidBody, AProjectileFliesByItsVelocityThroughTheScenery) {
  // The wall fills z = 2.9 to 3.1, across the path to z = 6, and must not slow the body.
  Box("wall", Vec3(0, 1, 3), Vec3(10, 4, 0.2f));
  GameObject& bullet = Object("bullet", Vec3(0, 1, 0));
  auto& body = bullet.AddComponent<RigidBody>();
  body.useGravity = false;
  body.velocity = Vec3(0, 0, 6);
  Step(50);  // one second
  EXPECT_NEAR(bullet.transform().position().z, 6.0f, 1e-4f);
  EXPECT_EQ(bullet.transform().position().y, 1.0f);
}

TEST_F(PhysicsRigidBody, AKinematicBodyKeepsNoVelocity) {
  GameObject& o = Object("body", Vec3(0));
  auto& body = o.AddComponent<RigidBody>();
  body.isKinematic = true;
  body.velocity = Vec3(1, 2, 3);
  Step();
  EXPECT_EQ(body.velocity, Vec3(0));
  EXPECT_EQ(o.transform().position(), Vec3(0));
}

TEST_F(PhysicsRigidBody, CollidersBelowABodyAreCarriedByItOnlyWhileItIsOn) {
  GameObject& root = Object("root", Vec3(0));
  GameObject& child = Object("child", Vec3(0), Identity(), 0, &root);
  auto& sphere = child.AddComponent<SphereCollider>(0.5f);
  EXPECT_EQ(sphere.attachedRigidbody(), nullptr);
  // Added after the collider, so the attachment cannot be fixed when the collider is created.
  // Disabling the body undoes it and also takes the body out of bodyCount.
  auto& body = root.AddComponent<RigidBody>();
  EXPECT_EQ(sphere.attachedRigidbody(), &body);
  body.SetEnabled(false);
  EXPECT_EQ(sphere.attachedRigidbody(), nullptr);
  EXPECT_EQ(physics.bodyCount(), 0u);
}

}  // namespace
