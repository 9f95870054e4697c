#pragma once
#include "hosts/headless/ScriptCalls.h"

#include "engine/services/LocalServiceOptions.h"

namespace engine {
class World;
}

// What each subsystem lets a script call, one file per subsystem (what each shows in a snapshot
// is in hosts/qa).
namespace hosts {

void AddGameFlowCalls(ScriptCalls& calls);  // GameManager, CreatePlatforms, Savadata
void AddRunnerCalls(ScriptCalls& calls);    // Character, CamManager
void AddPickupCalls(ScriptCalls& calls);    // avatars in the menu, pickups, enemies, boss
void AddMissionCalls(ScriptCalls& calls);   // MissionManager
void AddAudioCalls(ScriptCalls& calls);     // AudioManager
void AddServicesCalls(ScriptCalls& calls);  // AdsManager, Achievements, the local services' QA calls
// The QA modes of the local services and a fixed calendar; before the scene is built.
void ConfigureServices(engine::World& world, const engine::LocalServiceOptions& options);

}  // namespace hosts
