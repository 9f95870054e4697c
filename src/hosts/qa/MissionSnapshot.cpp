#include <vector>

#include "engine/core/World.h"
#include "hosts/qa/SnapshotSections.h"
#include "progress/MissionManager.h"

namespace hosts {

using Json = nlohmann::json;

namespace {

Json SavedMissionsJson(const std::vector<Missions>& saved) {
  Json lines = Json::array();
  for (const Missions& line : saved) {
    Json steps = Json::array();
    for (const MissionDate& step : line.missionDates) {
      steps.push_back({{"completed", step.completed}, {"progress", step.progress}});
    }
    lines.push_back(std::move(steps));
  }
  return lines;
}

}  // namespace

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
      {"saved", SavedMissionsJson(manager->saveMission)},
  };
}

}  // namespace hosts
