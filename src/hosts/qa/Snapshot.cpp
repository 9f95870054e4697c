/*
 * Builds the whole snapshot as one JSON object: label, clock and settings first, then the sections
 * the Add functions write into it, then haptics and log. Taking one is more than a read: it takes
 * the log's lines and moves the audio and pickup records on, so a second snapshot in the same
 * frame shows only what came after the first.
 */
#include "hosts/qa/Snapshot.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/services/Haptics.h"
#include "hosts/qa/SnapshotSections.h"

namespace hosts {

using Json = nlohmann::json;

namespace {

// The values are variants; visiting them lets each keep its own JSON type instead of turning into
// text.
Json Settings(engine::World& world) {
  Json out = Json::object();
  // the pair, not a structured binding: clang 14 cannot capture bindings in a lambda
  for (const auto& entry : world.settings().All())
    std::visit([&](const auto& v) { out[entry.first] = v; }, entry.second);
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
  // whole microseconds, so that 30 steps of 1/60 s read 0.5 and not 0.49999999999999994
  s["time"] = std::round(world.clock().time() * 1e6) / 1e6;
  s["frame"] = world.clock().frameCount();
  s["settings"] = Settings(world);
  AddGameFlowSnapshot(world, s);
  AddRunnerSnapshot(world, s);
  AddPickupSnapshot(world, s);
  AddMissionSnapshot(world, s);
  AddAudioSnapshot(world, s);
  AddServicesSnapshot(world, s);
  AddUiSnapshot(world, s);
  // Without haptics in the world the section is still written, with no pulses and enabled true.
  const engine::Haptics* haptics = world.Find<engine::Haptics>();
  s["haptics"] = {{"pulses", haptics ? haptics->pulses() : 0},
                  {"lastMs", haptics ? haptics->lastPulseMs() : 0},
                  {"enabled", haptics ? haptics->isEnabled() : true}};
  // Taken last, so that a line logged while the sections above were built lands in this snapshot.
  s["log"] = LogLines(world);
  return s;
}

}  // namespace hosts
