#pragma once
#include "audio/AudioManager.h"
#include "content/GameScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/GameManager.h"
#include "progress/Savadata.h"
#include "services/Achievements.h"
#include "services/AdsManager.h"
#include "support/TestWorld.h"
#include "track/CreatePlatforms.h"
#include "ui/GUIMannager.h"

// The whole game scene, with its real avatars, one second and a bit after start-up: the
// dungeon, the opening stretch and the avatars stand, the menu shows.
struct GameScene {
  engine::World world;
  GameManager* game = nullptr;

  explicit GameScene(uint64_t seed = 1) : world(QuietWorld(seed)) {
    content::BuildGameScene(world);
    Run(1.1);
    game = &GameManager::Instance();
  }

  void Run(double seconds, double dt = 1.0 / 60) { RunFor(world, seconds, dt); }
};
