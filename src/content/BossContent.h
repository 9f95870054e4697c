#pragma once

namespace engine {
class World;
}

namespace content {

// The "Boss" template: the figure that rises, frightens the runner, smashes the dungeon and
// sinks away, with the sequence that calls its operations.
void AddBossContent(engine::World& world);

}  // namespace content
