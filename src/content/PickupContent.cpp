#include "content/DressingContent.h"
#include "content/SceneParts.h"
#include "engine/core/World.h"

namespace content {

void AddPickupContent(engine::World& world) {
  AddDressingContent(world);
}

}  // namespace content
