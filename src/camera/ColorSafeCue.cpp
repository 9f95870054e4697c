/*
 * Compares the settings' version with the last one handled, so an unchanged frame stops early and
 * the cue is switched only when it disagrees with the choice.
 */
#include "camera/ColorSafeCue.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "progress/PlayerSettings.h"

void ColorSafeCue::OnEnable() {
  seen = 0;
  Update();
}

void ColorSafeCue::Update() {
  const PlayerSettings& settings = world().Get<PlayerSettings>();
  if (settings.version() == seen) return;
  seen = settings.version();
  if (engine::GameObject* c = cue.Get(); c && c->activeSelf() != settings.colorSafe()) c->SetActive(settings.colorSafe());
}
