#include "ui/SettingsApply.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "progress/PlayerSettings.h"

// asking for the choices reads them, and puts vibration as the player left it
void SettingsApply::Start() { Update(); }

void SettingsApply::Update() {
  const PlayerSettings& settings = world().Get<PlayerSettings>();
  if (settings.version() == seen) return;
  seen = settings.version();
  if (engine::GameObject* label = fps.Get(); label && label->activeSelf() != settings.fps()) label->SetActive(settings.fps());
}
