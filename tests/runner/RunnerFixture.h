/*
 * Sets up a small world in which tests drive one runner. The constructor lays a floor, runs a
 * frame, puts the game into play, spawns the named avatar and runs a second frame, so a test
 * begins with a runner that has already started. Tests then set speed or command flags and advance
 * time in fixed steps of 1/60 s, while distance reports gather in `reports`.
 */
#pragma once
#include <string>
#include <vector>

#include "content/SceneParts.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/GameManager.h"
#include "runner/Character.h"
#include "support/TestWorld.h"

// A runner of the game's own avatars on a plain floor, with the game in the state `playing`.
struct RunnerFixture {
  static constexpr double dt = 1.0 / 60;
  static constexpr int kGround = 8, kObjects = 9;

  // Declared before `game`, which refers to a component inside it; members are initialised in this
  // order.
  engine::World world{QuietWorld()};
  GameManager& game = world.CreateObject("GameManager").AddComponent<GameManager>();
  engine::GameObject* avatar = nullptr;
  Character* runner = nullptr;
  std::vector<int> reports;
  CollectionEvent::ListenerId listener = 0;

  explicit RunnerFixture(bool withFloor = true, const char* name = "Knight") {
    content::AddAvatarContent(world);
    // Centred at -0.5 and 1 high, the floor has its top at y = 0, where the avatar is placed.
    if (withFloor) Box("Floor", "Untagged", kGround, {0, -0.5f, 200}, {40, 1, 440});
    world.Frame(dt);  // the game's start-up
    game.stategame = State::playing;
    avatar = &world.Instantiate(*world.templates().Find(name), {0, 0, 0}, engine::Identity());
    runner = avatar->GetComponent<Character>();
    // The callback captures this fixture's address, so the destructor must remove it, and a copied
    // fixture would still report into the original.
    listener = GameManager::AddCollectionDistance([this](int32_t d) { reports.push_back(d); });
    world.Frame(dt);  // the runner's start behaviour
  }
  ~RunnerFixture() { GameManager::RemoveCollectionDistance(listener); }

  engine::GameObject& Box(const char* name, const char* tag, int layer, engine::Vec3 centre, engine::Vec3 size,
                          bool trigger = false) {
    engine::GameObject& o = world.CreateObject(name);
    o.tag = tag;
    o.SetLayer(layer);
    o.transform().SetPosition(centre);
    auto& box = o.AddComponent<engine::BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    return o;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(dt);
  }
  // Rounds to the nearest frame, so a quotient just under a whole number does not lose one: 0.45 s
  // gives 27 frames.
  void Seconds(double s) { Frames(static_cast<int>(s / dt + 0.5)); }
  // Runs at a steady speed without the run-up.
  void Run(float speed) {
    runner->speedMove = speed;
    if (runner->anim) runner->anim->SetBool("run", true);
  }
  engine::Vec3 Position() const { return avatar->transform().position(); }
  // A part of the avatar's figure by name, however deep in its joints it hangs.
  engine::GameObject* FigurePart(const char* name) const { return Find(*avatar->FindChild("Model"), name); }
  // Searches depth first and returns the first match, or null; `under` itself is not compared.
  static engine::GameObject* Find(const engine::GameObject& under, const char* name) {
    for (size_t i = 0; i < under.childCount(); ++i) {
      engine::GameObject& child = under.GetChild(i);
      if (child.name == name) return &child;
      if (engine::GameObject* deeper = Find(child, name)) return deeper;
    }
    return nullptr;
  }
};
