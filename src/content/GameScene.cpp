#include "content/GameScene.h"

#include "content/DressingContent.h"
#include "content/SceneParts.h"
#include "content/UiParts.h"
#include "engine/core/World.h"

namespace content {

void BuildGameScene(engine::World& world) {
  // the managers seed their stored keys as they wake: one write of the settings for all of them
  world.settings().HoldWrites();
  // the screens' texts, in the language the player chose or the device speaks
  ui::Strings(world);
  // templates first, so that the managers made afterwards find every template they name
  AddPickupContent(world);
  AddEnemyContent(world);
  AddAvatarContent(world);
  AddTrackContent(world);
  AddCameraContent(world);
  // the fog layer follows the camera, so it is made once the camera is there
  AddDressingContent(world);
  AddServicesContent(world);
  AddGameFlowContent(world);
  AddMissionContent(world);
  AddUiContent(world);
  AddServicesScreens(world);
  world.settings().ReleaseWrites();
}

}  // namespace content
