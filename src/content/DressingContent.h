#pragma once

namespace engine {
class World;
}

namespace content {

// The scene's dressings: the fog layer under the camera (an engine::Fog, tagged "FOG") and the flickering
// torches along the dungeon's hall. Registers the "Torch" template as well, for modules that
// want torches of their own.
void AddDressingContent(engine::World& world);

}  // namespace content
