#include "content/SceneParts.h"

#include "engine/core/World.h"

namespace content {

void AddGameFlowContent(engine::World& /*world*/) {
  // not built yet
}

}  // namespace content
