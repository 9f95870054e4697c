/*
 * Polls the settings' version number and redraws the switch only when it differs from the last one
 * seen.
 */
#include "ui/SettingToggle.h"

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

// Forgetting the version makes the next Update draw any version but 0 afresh.
void SettingToggle::OnEnable() { seen = 0; }

void SettingToggle::Update() {
  const PlayerSettings& settings = world().Get<PlayerSettings>();
  if (settings.version() == seen) return;
  seen = settings.version();
  Show(settings.Get(toggle));
}

void SettingToggle::Show(bool on) {
  if (engine::Image* t = track.Get()) t->color = on ? onColor : offColor;
  if (engine::RectTransform* k = knob.Get()) k->anchoredPosition.x = on ? knobTravel : -knobTravel;
}
