#pragma once

namespace engine {
class World;
}

namespace content {

// Registers every template of the game and builds the game's scene in the world.
void BuildGameScene(engine::World& world);

}  // namespace content
