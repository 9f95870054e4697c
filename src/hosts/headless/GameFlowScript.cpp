#include "hosts/headless/ScriptSections.h"

#include "engine/core/World.h"

namespace hosts {

void AddGameFlowCalls(ScriptCalls& /*calls*/) {}

void AddGameFlowSnapshot(engine::World& /*world*/, nlohmann::json& /*snapshot*/) {}

}  // namespace hosts
