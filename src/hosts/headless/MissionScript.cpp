#include "hosts/headless/ScriptSections.h"

#include "engine/core/World.h"

namespace hosts {

void AddMissionCalls(ScriptCalls& /*calls*/) {}

void AddMissionSnapshot(engine::World& /*world*/, nlohmann::json& /*snapshot*/) {}

}  // namespace hosts
