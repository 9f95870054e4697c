/*
 * Writes the "missions" section from the world's MissionManager: the current mission with its
 * progress, target and reward, the values held for the menu, and the saved lines as
 * MissionLinesJson lays them out. With no manager in the world the key is left out rather than set
 * to null, so a reader has to test for its presence.
 */
#include "engine/core/World.h"
#include "hosts/qa/MissionLines.h"
#include "hosts/qa/SnapshotSections.h"
#include "progress/MissionManager.h"

namespace hosts {

using Json = nlohmann::json;

void AddMissionSnapshot(engine::World& world, Json& snapshot) {
  const MissionManager* manager = world.FindObjectOfType<MissionManager>();
  if (manager == nullptr) return;
  snapshot["missions"] = {
      {"selectMission", manager->selectMission},
      {"subMission", manager->subMission},
      {"missionType", MissionTypeName(manager->MissionType())},
      {"currentProgress", manager->CurrentProgress()},
      {"target", manager->GetValueMission()},
      {"reward", manager->GetRewardMission()},
      {"description", manager->GetDescriptionMission()},
      {"allMissionsDone", manager->AllMissionsDone()},
      {"menu",
       {{"description", manager->missionDescription},
        {"reward", manager->missionReward},
        {"progress", manager->missionProgress},
        {"icon", manager->icon}}},
      {"saved", MissionLinesJson(manager->saveMission)},
  };
}

}  // namespace hosts
