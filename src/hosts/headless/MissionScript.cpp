#include "hosts/headless/ScriptCall.h"
#include "hosts/headless/ScriptSections.h"
#include "progress/MissionManager.h"

namespace hosts {

void AddMissionCalls(ScriptCalls& calls) {
  // what the loading screen calls when it ends
  AddCall(calls, "MissionManager.SetMission", &MissionManager::SetMission);
  // what the game-over panel calls with the run's count or distance
  AddCall(calls, "MissionManager.SetProgress", &MissionManager::SetProgress);
  AddCall(calls, "MissionManager.SetMissionComplete", &MissionManager::SetMissionComplete);
  AddCall(calls, "MissionManager.SaveData", &MissionManager::SaveData);
  AddCall(calls, "MissionManager.GetDescriptionMission", &MissionManager::GetDescriptionMission);
}

}  // namespace hosts
