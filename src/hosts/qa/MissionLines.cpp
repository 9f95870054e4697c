/*
 * Turns the mission lines into nested arrays in their stored order; a line without steps still
 * gives an empty array, so indexes keep matching the lines.
 */
#include "hosts/qa/MissionLines.h"

namespace hosts {

nlohmann::json MissionLinesJson(const std::vector<Missions>& lines) {
  nlohmann::json out = nlohmann::json::array();
  for (const Missions& line : lines) {
    nlohmann::json steps = nlohmann::json::array();
    for (const MissionDate& step : line.missionDates)
      steps.push_back({{"completed", step.completed}, {"progress", step.progress}});
    out.push_back(std::move(steps));
  }
  return out;
}

}  // namespace hosts
