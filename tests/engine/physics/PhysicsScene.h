/*
 * Sets up small physics worlds for tests, so that putting in a collider takes one call. The
 * collider builders place a game object first, add the component to it, then set its trigger flag
 * and sync it, which lets a test query at once without a step. Step then runs the fixed steps. A
 * separate component writes trigger events into a journal that the test owns and reads back.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "support/TestWorld.h"

// A fresh world with its physics, and short ways to put colliders in it.
struct PhysicsScene {
  // Must stay above physics, whose initialiser asks this world for its PhysicsWorld: members are
  // built in the order they are declared.
  engine::World world{QuietWorld()};
  engine::PhysicsWorld& physics = world.Get<engine::PhysicsWorld>();

  engine::GameObject& Object(const std::string& name, const engine::Vec3& position,
                             const engine::Quat& rotation = engine::Identity(), int layer = 0,
                             engine::GameObject* parent = nullptr) {
    engine::GameObject& o = world.CreateObject(name, parent);
    o.SetLayer(layer);
    o.transform().SetPositionAndRotation(position, rotation);
    return o;
  }
  engine::BoxCollider& Box(const std::string& name, const engine::Vec3& position, const engine::Vec3& size,
                           const engine::Quat& rotation = engine::Identity(), int layer = 0, bool trigger = false) {
    auto& c = Object(name, position, rotation, layer).AddComponent<engine::BoxCollider>(size);
    SetTrigger(c, trigger);
    return c;
  }
  engine::SphereCollider& Sphere(const std::string& name, const engine::Vec3& position, float radius, int layer = 0,
                                 bool trigger = false) {
    auto& c = Object(name, position, engine::Identity(), layer).AddComponent<engine::SphereCollider>(radius);
    SetTrigger(c, trigger);
    return c;
  }
  engine::CapsuleCollider& Capsule(const std::string& name, const engine::Vec3& position, float radius, float height,
                                   const engine::Quat& rotation = engine::Identity(), int layer = 0,
                                   bool trigger = false) {
    auto& c = Object(name, position, rotation, layer).AddComponent<engine::CapsuleCollider>(radius, height);
    SetTrigger(c, trigger);
    return c;
  }
  // The runner's body: radius 0.5, 2 high, its feet at the object's position.
  engine::CharacterController& Runner(const std::string& name, const engine::Vec3& feet) {
    return Object(name, feet).AddComponent<engine::CharacterController>(0.5f, 2.0f, engine::Vec3(0, 1, 0));
  }
  // By now the object is placed and the collider added. The sync comes after the flag, so a query
  // made before the first step finds the collider as it was asked for.
  static void SetTrigger(engine::Collider& c, bool trigger) {
    c.isTrigger = trigger;
    c.SyncTransform();
  }
  void Step(int steps = 1, float dt = 0.02f) {
    for (int i = 0; i < steps; ++i) physics.FixedStep(dt);
  }
};

// Writes every trigger moment of its object into a journal, as "<object> enter <other>", and
// can run an action on entering.
class TriggerLog : public engine::Component {
 public:
  // The journal is kept by reference, so it must outlive this component. Several logs can share
  // one, which then shows the order of events across objects.
  explicit TriggerLog(std::vector<std::string>& journal) : journal(journal) {}
  void OnTriggerEnter(engine::Collider& other) override {
    journal.push_back(gameObject().name + " enter " + other.gameObject().name);
    // The line is written first, so whatever the action sets off is logged after it. An empty
    // onEnter is skipped, since calling one would throw.
    if (onEnter) onEnter(other);
  }
  void OnTriggerExit(engine::Collider& other) override {
    journal.push_back(gameObject().name + " exit " + other.gameObject().name);
  }
  std::function<void(engine::Collider&)> onEnter;

 private:
  std::vector<std::string>& journal;
};
