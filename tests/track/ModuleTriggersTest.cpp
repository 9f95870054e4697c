// The module components with the real physics: a runner's body (a character controller on an
// object tagged "Player") walks through the game's own module templates, and the module's
// leaving volume, its trap and its door answer.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "runner/Character.h"
#include "track/Block.h"
#include "track/ObjectPooler.h"
#include "track/TrackScene.h"
#include "track/WallDoor.h"

namespace {

using engine::GameObject;
using engine::Vec3;

constexpr double kDt = 1.0 / 60;
constexpr float kSpeed = 6;  // units a second, a slow run

// The track scene with a runner's body standing on the ground at `feet`.
struct Walk {
  TrackScene scene;
  GameObject& body;
  engine::CharacterController& controller;

  explicit Walk(Vec3 feet, const char* tag = "Player")
      : body(scene.world.CreateObject("Runner")),
        controller(body.AddComponent<engine::CharacterController>(0.4f, 1.8f, Vec3(0, 0.9f, 0))) {
    body.tag = tag;
    body.transform().SetPosition(feet);
  }

  // Moves along the world's forward axis, a frame at a time, until past `z` or until `stop`.
  template <class Stop>
  void ForwardTo(float z, Stop stop) {
    for (int frame = 0; frame < 2000 && body.transform().position().z < z && !stop(); ++frame) {
      controller.Move({0, 0, kSpeed * static_cast<float>(kDt)});
      scene.world.Frame(kDt);
    }
    ASSERT_TRUE(body.transform().position().z >= z || stop()) << "stuck at " << body.transform().position().z;
  }
  void ForwardTo(float z) {
    ForwardTo(z, [] { return false; });
  }
  void Wait(double seconds) { scene.Run(seconds, kDt); }

  // A module from the pool laid by hand at the origin along the base heading, as the
  // generator lays a straight.
  GameObject& Lay(const char* name, Vec3 at = Vec3(0)) {
    GameObject* module = scene.pool->GetPooledObject(name);
    EXPECT_NE(module, nullptr) << name;
    module->transform().SetPositionAndRotation(at, engine::Identity());
    scene.generator->listPlatforms.push_back(module);
    scene.generator->CurrentModule(module);
    module->SetActive(true);
    return *module;
  }

  bool OnTrack(const GameObject& module) const {
    for (const GameObject* m : scene.generator->ListPlatforms())
      if (m == &module) return true;
    return false;
  }
};

// The active copies of an effect, and the first one's position.
int ActiveEffects(const char* key, Vec3* where = nullptr) {
  int n = 0;
  for (const GameObject* effect : ObjectPooler::instance->pooledObjects) {
    if (effect->tag != key || !effect->activeSelf()) continue;
    if (where && n == 0) *where = effect->transform().position();
    ++n;
  }
  return n;
}

TEST(ModuleTriggers, TheRunnerLeavingAModuleTakesItOffBreaksItLetsItFallAndPutsItAway) {
  const struct {
    const char* tag;
    bool leaves;
  } cases[] = {{"Player", true}, {"Untagged", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    // the first module of a run: the runner starts inside its volume
    Walk walk({0, 0.1f, 1}, c.tag);
    walk.scene.generator->CurrentPlatforms();
    GameObject& first = *walk.scene.generator->ListPlatforms().front();
    Block& block = *first.GetComponent<Block>();
    ASSERT_NE(block.rb, nullptr);
    const char* effect = ParticleNameText(block.particle);
    const Vec3 exitPoint = first.GetChild(0).transform().position();
    walk.Wait(0.1);
    EXPECT_TRUE(walk.scene.generator->ListPlatforms().front() == &first);

    // on to the second module, until the first leaves the track
    walk.ForwardTo(5.5f, [&] { return !walk.OnTrack(first); });
    EXPECT_EQ(walk.OnTrack(first), !c.leaves);
    EXPECT_EQ(walk.scene.generator->ListPlatforms().size(), c.leaves ? 21u : 22u);
    EXPECT_GT(walk.body.transform().position().z, 4.5f);  // not before the body is past its end
    walk.Wait(0.1);
    EXPECT_TRUE(block.rb->isKinematic);  // the break waits 0.2 seconds
    EXPECT_EQ(ActiveEffects(effect), 0);

    walk.Wait(0.15);
    Vec3 shownAt{0};
    EXPECT_EQ(ActiveEffects(effect, &shownAt), c.leaves ? 1 : 0);
    if (c.leaves) {
      EXPECT_NEAR(glm::distance(shownAt, exitPoint), 0, 1e-4);
    }
    EXPECT_EQ(block.rb->isKinematic, !c.leaves);

    walk.Wait(1.0);
    EXPECT_EQ(first.transform().position().y < -1.0f, c.leaves) << first.transform().position().y;
    // and it breaks up as it falls
    const auto* look = first.GetComponentInChildren<engine::MeshRenderer>();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->materials.front().crack > 0.5f, c.leaves);
    EXPECT_TRUE(first.activeSelf());

    walk.Wait(1.1);  // 0.2 + 2 seconds after leaving
    EXPECT_EQ(first.activeSelf(), !c.leaves);
    EXPECT_TRUE(block.rb->isKinematic);
    EXPECT_EQ(block.rb->velocity, Vec3(0));
    // the second module, under the runner, stays
    EXPECT_TRUE(walk.scene.generator->ListPlatforms()[c.leaves ? 0 : 1]->activeSelf());
  }
}

TEST(ModuleTriggers, ALeftModuleComesBackFromThePoolAndAnswersTheRunnerAgain) {
  Walk walk({0, 0.1f, -1.5f});
  GameObject& module = walk.Lay("m_1_3");  // the door variant
  WallDoor& door = *module.GetComponentInChildren<WallDoor>();
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    EXPECT_EQ(door.door->currentState(), "closed");
    EXPECT_EQ(door.laver->currentState(), "up");
    walk.ForwardTo(-0.2f);  // at the door's volume
    walk.Wait(kDt);
    EXPECT_EQ(door.door->currentState(), "open");
    EXPECT_EQ(door.laver->currentState(), "open");
    // past its end, whatever obstacles stand on it
    walk.body.transform().SetPosition({0, 0.1f, 5.0f});
    walk.Wait(2.5);
    EXPECT_FALSE(walk.OnTrack(module));
    EXPECT_FALSE(module.activeSelf());
    // laid again: the first free copy of its name is this one, and it is as it was made
    walk.body.transform().SetPosition({0, 0.1f, -1.5f});
    walk.Wait(kDt);
    ASSERT_EQ(&walk.Lay("m_1_3"), &module);
    EXPECT_NEAR(glm::distance(module.transform().position(), Vec3(0)), 0, 1e-5);
    EXPECT_TRUE(module.GetComponent<Block>()->rb->isKinematic);
  }
  EXPECT_EQ(door.door->currentState(), "closed");
}

// A runner's body with the game's runner on it, standing still (its own moves are left out),
// so that what kills it can only be a trap volume starting its "isTrap" routine.
struct TrapWalk : Walk {
  Character& runner;
  TrapWalk() : Walk({0, 0.1f, -1.0f}), runner(body.AddComponent<Character>()) {
    runner.SetEnabled(false);
    runner.isAlive = true;
    scene.game->Stategame(State::playing);
  }

  // Puts a copy of a trap template on a module, as a trap roll does.
  void GiveTrap(GameObject& module, const char* name) {
    const engine::Template* trap = scene.world.templates().Find(name);
    ASSERT_NE(trap, nullptr);
    Block& block = *module.GetComponent<Block>();
    block.trap = scene.world.Instantiate(*trap, module.transform().position(), module.transform().rotation(), &module);
  }
};

TEST(ModuleTriggers, AModulesTrapEndsTheRunUnlessAContinueClearedIt) {
  const struct {
    const char* trap;
    float lane;
    bool continued;
    bool dies;
  } cases[] = {
      {"TrapSpikes", 0, false, true},
      {"TrapSpikes", 0, true, false},
      {"TrapSpikes", 1.5f, false, false},  // another lane
      {"TrapBlades", 1.5f, false, true},
      {"TrapBlades", 1.5f, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.trap) + (c.continued ? " continued" : ""));
    TrapWalk walk;
    walk.body.transform().SetPosition({c.lane, 0.1f, -1.0f});
    GameObject& first = walk.Lay("m_1_1");
    GameObject& second = walk.Lay("m_1_1", first.GetChild(0).transform().position());
    walk.GiveTrap(first, c.trap);
    walk.GiveTrap(second, c.trap);
    Block& secondBlock = *second.GetComponent<Block>();
    if (GameObject* coins = secondBlock.coinsGroup.Get()) coins->SetActive(true);
    if (c.continued) {
      walk.scene.generator->RestartPlataform();
      EXPECT_FALSE(secondBlock.trap);
      ASSERT_TRUE(secondBlock.coinsGroup);
      EXPECT_FALSE(secondBlock.coinsGroup->activeSelf());
    }
    walk.ForwardTo(8.0f);
    walk.Wait(kDt);
    EXPECT_EQ(!walk.runner.IsAlive(), c.dies);
    EXPECT_EQ(walk.scene.game->Stategame() == State::gameOver, c.dies);
  }
}

TEST(ModuleTriggers, OnlyThePlayerOpensADoorOrSetsOffATrap) {
  TrapWalk walk;
  walk.body.tag = "Untagged";
  GameObject& trapped = walk.Lay("m_1_1");
  walk.GiveTrap(trapped, "TrapSpikes");
  GameObject& doorway = walk.Lay("m_1_3", trapped.GetChild(0).transform().position());
  WallDoor& door = *doorway.GetComponentInChildren<WallDoor>();
  walk.ForwardTo(5.5f);  // over the spikes and into the door's volume, short of its obstacles
  walk.Wait(kDt);
  EXPECT_TRUE(walk.runner.IsAlive());
  EXPECT_EQ(door.door->currentState(), "closed");
}

}  // namespace
