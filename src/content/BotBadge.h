#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace content {

// The badge the desktop window shows while its bot plays, so a person watching knows whose
// hands are on the run: a small slate pill at the top of the screen, over every panel, that
// takes no touches. Built hidden; the host shows and hides it.
engine::GameObject& BuildBotBadge(engine::World& world);

}  // namespace content
