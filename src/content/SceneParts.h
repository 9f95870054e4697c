#pragma once

namespace engine {
class World;
}

// The scene is built part by part, each in its own file, in the order BuildGameScene calls them.
namespace content {

void AddPickupContent(engine::World& world);    // coins, diamonds, power-ups and their effects
void AddEnemyContent(engine::World& world);     // enemies, the boss, projectiles
void AddAvatarContent(engine::World& world);    // the nine avatars
void AddTrackContent(engine::World& world);     // track modules, the dungeon, the pools, the generator
void AddCameraContent(engine::World& world);    // the camera rig and its views
void AddServicesContent(engine::World& world);  // advertising, the games service, the review prompt
void AddServicesScreens(engine::World& world);  // what those services show, over every screen; last
void AddGameFlowContent(engine::World& world);  // the game's managers and their assets
void AddAudioContent(engine::World& world);     // the audio manager, its sources and every clip
void AddMissionContent(engine::World& world);   // mission lines and the missions manager
void AddUiContent(engine::World& world);        // the screens: canvas, panels, HUD, and the GUIMannager's links

}  // namespace content
