#pragma once
#include <nlohmann/json.hpp>

namespace engine {
class World;
}

// What each subsystem shows in a snapshot, one file per subsystem.
namespace hosts {

void AddGameFlowSnapshot(engine::World& world, nlohmann::json& snapshot);  // state, run, track
void AddRunnerSnapshot(engine::World& world, nlohmann::json& snapshot);    // runner, camera
void AddPickupSnapshot(engine::World& world, nlohmann::json& snapshot);    // pickups, boss, enemies
void AddMissionSnapshot(engine::World& world, nlohmann::json& snapshot);   // missions
void AddAudioSnapshot(engine::World& world, nlohmann::json& snapshot);     // audio
void AddServicesSnapshot(engine::World& world, nlohmann::json& snapshot);  // services
// panels, labels, buttons with their screen rectangles, timer bars, pickup icons, opacity
void AddUiSnapshot(engine::World& world, nlohmann::json& snapshot);

}  // namespace hosts
