#pragma once
#include "content/SceneParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/GameManager.h"
#include "support/TestWorld.h"
#include "track/CreatePlatforms.h"
#include "track/PoolPlatforms.h"

// The scene's track content and a bare game manager, with the pools filled and the generator
// anchored at the origin; nothing laid yet.
struct TrackScene {
  engine::World world;
  GameManager* game = nullptr;
  CreatePlatforms* generator = nullptr;
  PoolPlatforms* pool = nullptr;
  engine::GameObject* anchor = nullptr;

  explicit TrackScene(uint64_t seed = 1) : world(QuietWorld(seed)) {
    content::AddTrackContent(world);
    game = &world.CreateObject("GameManager").AddComponent<GameManager>();
    generator = &CreatePlatforms::Instance();
    pool = generator->platform.front();
    anchor = &world.CreateObject("Anchor");
    world.CreateObject("ExitPoint", anchor);
    world.Frame(1.0 / 60);  // the pools fill and the manager starts
    game->CancelInvoke("InitializeGame");  // the tests lay the track themselves
    generator->CurrentModule(anchor);
    generator->SpeedTime(7);
    // no runner passes these modules: the track may grow for as long as a test lays it
    generator->maxModulesAhead = 1000;
  }

  void Run(double seconds, double dt = 1.0 / 60) { RunFor(world, seconds, dt); }
};
