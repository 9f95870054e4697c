#include "content/SceneParts.h"

#include "engine/core/World.h"

namespace content {

void AddCameraContent(engine::World& world) {
  // the rig's views and blends join the camera when the rig is built
  world.CreateObject("Main Camera").tag = "MainCamera";
}

}  // namespace content
