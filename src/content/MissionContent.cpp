/*
 * Turns a compact table of targets and rewards into mission lines and gives them to a
 * MissionManager. The manager is registered as a template whose builder fills in the table, then
 * instantiated at once.
 */
#include <string>
#include <string_view>
#include <vector>

#include "content/SceneParts.h"
#include "engine/core/World.h"
#include "progress/MissionManager.h"

namespace content {

namespace {

struct StepTuning {
  int target;
  int reward;
};

// "#" in a description stands for the step's target.
std::string WithTarget(std::string_view text, int target) {
  // The text must contain a "#": without one, find returns npos and replace throws
  // std::out_of_range. Just the first "#" is replaced, so "Run # metres" with 500 becomes "Run 500
  // metres".
  std::string out(text);
  out.replace(out.find('#'), 1, std::to_string(target));
  return out;
}

// One line's steps, rising in target and reward.
MissionsObject Line(MissionType type, std::string icon, std::string_view pt, std::string_view in,
                    const std::vector<StepTuning>& steps) {
  MissionsObject line;
  line.missionType = type;
  line.icon = std::move(icon);
  for (const StepTuning& step : steps) {
    // Both texts and the numeric target come from the same step, so the wording cannot drift from
    // the goal.
    line.mission.push_back({WithTarget(pt, step.target), WithTarget(in, step.target), step.target, step.reward});
  }
  return line;
}

// Each pair is target, then reward: {500, 5} asks for 500 metres and rewards 5. Every pattern here
// carries its one "#", as WithTarget needs.
std::vector<MissionsObject> MissionLines() {
  return {
      Line(MissionType::MissionRun, "icon_run", "Corra # metros", "Run # metres",
           {{500, 5}, {1000, 10}, {2000, 15}, {3500, 20}, {5000, 30}}),
      Line(MissionType::MissionBook, "icon_book", "Colete # livros", "Collect # books",
           {{5, 3}, {15, 5}, {30, 8}, {50, 12}, {80, 20}}),
      Line(MissionType::MissionHammer, "icon_hammer", "Colete # martelos", "Collect # hammers",
           {{3, 3}, {10, 5}, {20, 8}, {35, 12}, {50, 20}}),
      Line(MissionType::MissionCup, "icon_cup", "Colete # taças", "Collect # cups",
           {{2, 5}, {5, 8}, {10, 12}, {20, 18}, {30, 25}}),
  };
}

}  // namespace

void AddMissionContent(engine::World& world) {
  const engine::Template& manager = world.templates().Add(
      {"MissionManager", "Untagged", [](engine::GameObject& root) {
         MissionManager& missions = root.AddComponent<MissionManager>();
         missions.missions = MissionLines();
         missions.allDoneIcon = "icon_missions_done";
       }});
  // Adding the template only stores its builder; this call makes the manager in the scene.
  world.Instantiate(manager);
}

}  // namespace content
