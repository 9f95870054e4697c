#pragma once
#include <nlohmann/json.hpp>
#include <vector>

#include "progress/Missions.h"

namespace hosts {

// The saved mission lines as QA reads them, in the snapshot and in the save tool: one array
// per line, one {"completed": bool, "progress": count} per step, in step order.
nlohmann::json MissionLinesJson(const std::vector<Missions>& lines);

}  // namespace hosts
