#include <gtest/gtest.h>

#include "content/ModuleCrumble.h"
#include "engine/core/GameObject.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "support/TestWorld.h"

namespace {

struct Module {
  engine::World world{QuietWorld()};
  engine::GameObject& root = world.CreateObject("m_1_1");
  engine::RigidBody& body = root.AddComponent<engine::RigidBody>();
  engine::MeshRenderer& floor = Piece(root);
  engine::MeshRenderer& stone = Piece(floor.gameObject());  // a piece of a piece
  content::ModuleCrumble& crumble = root.AddComponent<content::ModuleCrumble>();
  Module() { body.isKinematic = true; }
  // what the module's Block does as the runner leaves it
  void Fall() {
    body.isKinematic = false;
    crumble.SetEnabled(true);
  }
  static engine::MeshRenderer& Piece(engine::GameObject& parent) {
    auto& mesh = parent.world().CreateObject("piece", &parent).AddComponent<engine::MeshRenderer>();
    mesh.materials.emplace_back();  // two materials: both crack
    return mesh;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(1.0 / 60);
  }
  static bool CrackedAs(const engine::MeshRenderer& mesh, float amount) {
    for (const auto& m : mesh.materials)
      if (m.crack != amount) return false;
    return true;
  }
};

// A module cracks all over while it falls, a piece that goes meanwhile is passed over, and laid
// again it is whole, with what it carries then (a new trap) cracking at its next fall. On the
// track the crumble is switched off.
TEST(ModuleCrumble, EveryPieceCracksWhileTheModuleFallsAndIsWholeWhenLaidAgain) {
  Module m;
  m.Frames(3);
  EXPECT_TRUE(Module::CrackedAs(m.floor, 0));
  EXPECT_FALSE(m.crumble.enabled());
  engine::MeshRenderer& trap = Module::Piece(m.root);
  m.Fall();
  m.Frames(1);
  const float first = m.floor.materials[0].crack;
  EXPECT_GT(first, 0.3f);
  for (const engine::MeshRenderer* mesh : {&m.floor, &m.stone, &trap}) EXPECT_TRUE(Module::CrackedAs(*mesh, first));
  m.world.Destroy(trap.gameObject());
  m.Frames(60);
  EXPECT_TRUE(Module::CrackedAs(m.floor, 1.0f));
  EXPECT_TRUE(Module::CrackedAs(m.stone, 1.0f));

  m.body.isKinematic = true;
  m.Frames(1);
  EXPECT_TRUE(Module::CrackedAs(m.floor, 0));
  EXPECT_TRUE(Module::CrackedAs(m.stone, 0));
  EXPECT_FALSE(m.crumble.enabled()) << "whole again, it waits for the next fall";
  engine::MeshRenderer& next = Module::Piece(m.root);
  m.Fall();
  m.Frames(1);
  EXPECT_TRUE(Module::CrackedAs(next, m.floor.materials[0].crack));
  EXPECT_GT(next.materials[0].crack, 0.3f);
}

}  // namespace
