#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "hosts/headless/ScriptSections.h"
#include "progress/MissionManager.h"

namespace hosts {

using Json = nlohmann::json;

namespace {

MissionManager& Manager(engine::World& world) {
  MissionManager* manager = world.FindObjectOfType<MissionManager>();
  if (manager == nullptr) throw CallError("the scene has no MissionManager");
  return *manager;
}

int IntArgument(const Json& args, const char* operation) {
  if (args.size() != 1 || !args[0].is_number_integer()) {
    throw CallError(std::string(operation) + " takes one integer");
  }
  const auto value = args[0].get<long long>();
  if (value < INT32_MIN || value > INT32_MAX) throw CallError(std::string(operation) + ": out of range");
  return static_cast<int>(value);
}

void NoArguments(const Json& args, const char* operation) {
  if (!args.is_null() && !args.empty()) throw CallError(std::string(operation) + " takes no arguments");
}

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

void AddMissionCalls(ScriptCalls& calls) {
  // what the loading screen calls when it ends
  calls.Add("MissionManager.SetMission", [](engine::World& w, const Json& args) -> Json {
    NoArguments(args, "MissionManager.SetMission");
    Manager(w).SetMission();
    return nullptr;
  });
  // what the game-over panel calls with the run's count or distance
  calls.Add("MissionManager.SetProgress", [](engine::World& w, const Json& args) -> Json {
    Manager(w).SetProgress(IntArgument(args, "MissionManager.SetProgress"));
    return nullptr;
  });
  calls.Add("MissionManager.SetMissionComplete", [](engine::World& w, const Json& args) -> Json {
    Manager(w).SetMissionComplete(IntArgument(args, "MissionManager.SetMissionComplete"));
    return nullptr;
  });
  calls.Add("MissionManager.SaveData", [](engine::World& w, const Json& args) -> Json {
    NoArguments(args, "MissionManager.SaveData");
    Manager(w).SaveData();
    return nullptr;
  });
  calls.Add("MissionManager.GetDescriptionMission", [](engine::World& w, const Json& args) -> Json {
    NoArguments(args, "MissionManager.GetDescriptionMission");
    return Manager(w).GetDescriptionMission();
  });
}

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
