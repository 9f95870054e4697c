/*
 * Builds the JSON record of a world at one moment: label, clock, settings and log. Taking a
 * snapshot changes the world's log, because LogLines takes the lines out; a line therefore appears
 * in one snapshot only.
 */
#include "hosts/headless/Snapshot.h"

#include "engine/core/World.h"

namespace hosts {

using Json = nlohmann::json;

namespace {

// The visit stores each setting under its own type, so numbers stay numbers in the JSON.
Json Settings(engine::World& world) {
  Json out = Json::object();
  for (const auto& [key, value] : world.settings().All())
    std::visit([&](const auto& v) { out[key] = v; }, value);
  return out;
}

Json LogLines(engine::World& world) {
  Json out = Json::array();
  for (const engine::LogLine& line : world.log().TakeLines())
    out.push_back({{"level", engine::LogLevelName(line.level)}, {"text", line.text}});
  return out;
}

}  // namespace

Json TakeSnapshot(engine::World& world, const std::string& label) {
  Json s = Json::object();
  s["label"] = label;
  s["time"] = world.clock().time();
  s["frame"] = world.clock().frameCount();
  s["settings"] = Settings(world);
  s["log"] = LogLines(world);
  return s;
}

}  // namespace hosts
