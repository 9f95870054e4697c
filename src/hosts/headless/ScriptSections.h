#pragma once
#include <nlohmann/json.hpp>

#include "hosts/headless/ScriptCalls.h"

#include <string>

#include "engine/services/LocalServiceOptions.h"

namespace engine {
class World;
class GameObject;
}

// What each subsystem lets a script call and shows in a snapshot, one file per subsystem.
namespace hosts {

void AddGameFlowCalls(ScriptCalls& calls);  // GameManager, CreatePlatforms, Savadata
void AddGameFlowSnapshot(engine::World& world, nlohmann::json& snapshot);  // state, run, track

void AddRunnerCalls(ScriptCalls& calls);  // Character, CamManager
void AddRunnerSnapshot(engine::World& world, nlohmann::json& snapshot);  // runner, camera

void AddPickupCalls(ScriptCalls& calls);  // avatars in the menu, pickups, enemies, boss
void AddPickupSnapshot(engine::World& world, nlohmann::json& snapshot);

void AddMissionCalls(ScriptCalls& calls);  // MissionManager
void AddMissionSnapshot(engine::World& world, nlohmann::json& snapshot);  // missions

void AddAudioCalls(ScriptCalls& calls);  // AudioManager
void AddAudioSnapshot(engine::World& world, nlohmann::json& snapshot);  // audio
void AddServicesCalls(ScriptCalls& calls);  // AdsManager, Achievements, the local services' QA calls
void AddServicesSnapshot(engine::World& world, nlohmann::json& snapshot);  // services
// The QA modes of the local services and a fixed calendar; before the scene is built.
void ConfigureServices(engine::World& world, const engine::LocalServiceOptions& options);
// panels, labels, buttons with their screen rectangles, timer bars, pickup icons, opacity
void AddUiSnapshot(engine::World& world, nlohmann::json& snapshot);

}  // namespace hosts
