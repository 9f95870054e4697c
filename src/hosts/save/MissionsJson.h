#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "progress/Missions.h"

// The saved missions as QA and support read and edit them:
//   {"lines": [[{"completed": true, "progress": 5}, ...], ...]}
// one array per mission line, one object per step, in step order.
namespace save_tool {

nlohmann::json MissionsToJson(const std::vector<Missions>& missions);
// Empty, with the reason in why, when the text does not have that shape.
std::optional<std::vector<Missions>> MissionsFromJson(const nlohmann::json& json, std::string& why);

}  // namespace save_tool
