#pragma once
#include <algorithm>
#include <cstddef>
#include <string>

#include "audio/AudioManager.h"
#include "content/SceneParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/GameManager.h"
#include "support/PlayedSounds.h"
#include "support/TestWorld.h"

// What an enemy needs around it: the game manager whose state it watches, the audio it plays
// its attack on, and a runner's body tagged "Player". Put the enemy in, then Begin: the first
// frame puts the menu up, and then the run is on.
struct EnemyStage {
  engine::World world{QuietWorld()};
  AudioManager& audio = (content::AddAudioContent(world), *AudioManager::main.Get());
  GameManager& game = world.CreateObject("GameManager").AddComponent<GameManager>();
  engine::GameObject& runner = world.CreateObject("Runner");

  // the body's box stands on the runner's feet
  explicit EnemyStage(engine::Vec3 at, engine::Vec3 body = {0.7f, 1.6f, 0.7f}, int layer = 0) {
    runner.tag = "Player";
    runner.SetLayer(layer);
    runner.transform().SetPosition(at);
    runner.AddComponent<engine::BoxCollider>(body, engine::Vec3(0, body.y / 2, 0));
  }
  void Begin() {
    world.Frame(0);
    game.Stategame(State::playing);
  }
  // how often a sound has been played
  std::size_t Played(const std::string& sound) const {
    const std::vector<std::string> shots = PlayedSounds(world);
    return static_cast<std::size_t>(std::count(shots.begin(), shots.end(), sound));
  }
};
