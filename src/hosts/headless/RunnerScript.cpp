#include "hosts/headless/ScriptSections.h"

#include "engine/core/World.h"

namespace hosts {

void AddRunnerCalls(ScriptCalls& /*calls*/) {}

void AddRunnerSnapshot(engine::World& /*world*/, nlohmann::json& /*snapshot*/) {}

}  // namespace hosts
