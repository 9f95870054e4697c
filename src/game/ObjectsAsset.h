#pragma once

namespace engine {
struct Template;
}

// The designer's set of scene templates for a run.
struct ObjectsAsset {
  // kept for the designer; the game does not read them
  const engine::Template* plSpawn = nullptr;
  const engine::Template* plAttackStart = nullptr;
  const engine::Template* plVortex = nullptr;
  const engine::Template* plOutBoss = nullptr;
  const engine::Template* plAttackBoss = nullptr;
  // the dungeon: child 0 the player's start point, child 1 the boss's spawn point, child 2 the
  // first track anchor; its animator has the trigger "out"
  const engine::Template* obDungeon = nullptr;
};
