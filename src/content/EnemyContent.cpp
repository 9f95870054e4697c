#include "content/BossContent.h"
#include "content/SceneParts.h"
#include "engine/core/World.h"

namespace content {

void AddEnemyContent(engine::World& world) {
  AddBossContent(world);
}

}  // namespace content
