/*
 * Converts missions to JSON and back. Writing out wraps the result of hosts::MissionLinesJson
 * under "lines"; reading back walks lines and steps in order and stops at the first one that does
 * not fit, naming its place in why. On success why is left untouched, keys other than the expected
 * ones are ignored, and an empty "lines" array gives an empty vector rather than a failure.
 */
#include "hosts/save/MissionsJson.h"

#include <cstdint>

#include "hosts/qa/MissionLines.h"

namespace save_tool {

using Json = nlohmann::json;

Json MissionsToJson(const std::vector<Missions>& missions) { return {{"lines", hosts::MissionLinesJson(missions)}}; }

std::optional<std::vector<Missions>> MissionsFromJson(const Json& json, std::string& why) {
  if (!json.is_object() || !json.contains("lines") || !json["lines"].is_array()) {
    why = "expected an object with a \"lines\" array";
    return std::nullopt;
  }
  std::vector<Missions> missions;
  for (const Json& line : json["lines"]) {
    const std::string where = "line " + std::to_string(missions.size());
    if (!line.is_array()) {
      why = where + " is not an array of steps";
      return std::nullopt;
    }
    Missions& saved = missions.emplace_back();
    for (const Json& step : line) {
      const std::string at = where + " step " + std::to_string(saved.missionDates.size());
      if (!step.is_object() || !step.contains("completed") || !step["completed"].is_boolean()) {
        why = at + ": \"completed\" must be true or false";
        return std::nullopt;
      }
      // Signed and unsigned integers both pass, floats do not: 5 goes on to the range test, 5.0 is
      // refused.
      if (!step.contains("progress") || !step["progress"].is_number_integer()) {
        why = at + ": \"progress\" must be an integer";
        return std::nullopt;
      }
      // read as unsigned, 18446744073709551615 would pass for -1
      const bool unsignedHuge = step["progress"].is_number_unsigned() &&
                                step["progress"].get<std::uint64_t>() > static_cast<std::uint64_t>(INT32_MAX);
      const auto progress = step["progress"].get<std::int64_t>();
      if (unsignedHuge || progress < INT32_MIN || progress > INT32_MAX) {
        why = at + ": \"progress\" does not fit 32 bits";
        return std::nullopt;
      }
      saved.missionDates.emplace_back(step["completed"].get<bool>(), static_cast<std::int32_t>(progress));
    }
  }
  return missions;
}

}  // namespace save_tool
