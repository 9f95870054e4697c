#include "hosts/headless/ScriptSections.h"

#include "engine/core/World.h"

namespace hosts {

void AddPickupCalls(ScriptCalls& /*calls*/) {}

void AddPickupSnapshot(engine::World& /*world*/, nlohmann::json& /*snapshot*/) {}

}  // namespace hosts
