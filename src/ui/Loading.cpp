#include "ui/Loading.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "camera/CamManager.h"
#include "camera/ColorBackground.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "progress/MissionManager.h"
#include "ui/AdsCalls.h"
#include "ui/AudioCalls.h"
#include "ui/GUIMannager.h"
#include "ui/Localization.h"
#include "ui/effects/UI_Fader.h"

void Loading::Awake() { fade = gameObject().GetComponent<UI_Fader>(); }

void Loading::StartLoadindFadeIn() {
  // the loading screen is silent: a restart leaves the dead run's track, which the game-over
  // panel's unmute would otherwise bring back until the menu's starts
  ui_audio::StopMusic();
  if (UI_Fader* f = fade.Get()) f->FadeIn();
  StartRoutine(LoadingScreen());
}

void Loading::StartLoadind() { StartRoutine(LoadingScreen()); }

engine::Routine Loading::LoadingScreen() {
  float t = 0;
  // the camera is asked only once the minimum time is up
  while (t < timeStart || CamManager::Instance().Blending()) {
    t += world().clock().deltaTime();
    const float v = std::clamp(t / 0.9f, 0.0f, 1.0f);
    if (engine::Slider* s = progressBar.Get()) s->value = v;
    if (engine::Text* label = progresstext.Get()) {
      // nearbyint rounds halves to the even neighbour under the default rounding mode
      world().Get<Localization>().Format(label->text, "percent", {static_cast<int>(std::nearbyint(v * 100.0f))});
    }
    co_await engine::NextFrame{};
  }
  if (engine::GameObject* fog = world().FindWithTag("FOG"))
    if (ColorBackground* colour = fog->GetComponent<ColorBackground>()) colour->FogColor();
  ui_audio::PlayMusic("menu");
  if (UI_Fader* f = fade.Get()) f->FadeOut();
  if (engine::GameObject* menu = GUIMannager::Instance().pl_menu.Get()) menu->SetActive(true);
  MissionManager::Instance().SetMission();
  ui_ads::ShowBanner();
}
