#include "content/GameScene.h"

#include "engine/core/World.h"

namespace content {

void BuildGameScene(engine::World& world) {
  // the managers, the dungeon, the track modules and the avatars join the scene as the game
  // flow is built; the camera stands in the scene from the start
  world.CreateObject("Main Camera").tag = "MainCamera";
}

}  // namespace content
