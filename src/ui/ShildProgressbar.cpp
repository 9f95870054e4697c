#include "ui/ShildProgressbar.h"

#include "engine/core/World.h"
#include "engine/ui/Slider.h"
#include "game/GameManager.h"
#include "ui/effects/UI_Fader.h"

void ShildProgressbar::UpdateProgress() {
  time = timeStart;
  if (engine::Slider* s = progressBar.Get()) s->value = 1;
  countdown = StartRoutine(Progressbar());
}

void ShildProgressbar::RestartProgress() {
  time = timeStart;
  if (engine::Slider* s = progressBar.Get()) s->value = 1;
  // a shield taken while the bar fades out after its end would otherwise never end
  if (!IsRunning(countdown)) {
    if (UI_Fader* f = fade.Get()) f->Stay();
    countdown = StartRoutine(Progressbar());
  }
}

engine::Routine ShildProgressbar::Progressbar() {
  for (;;) {
    // Tested before the subtraction, so the shield ends on the frame after the time is used up.
    if (time <= 0) {
      GameManager::Instance().ShildPlayer(true);  // collisions count again: the shield is off
      if (UI_Fader* f = fade.Get()) f->FadeOut();
      co_return;
    }
    time -= world().clock().deltaTime();
    if (engine::Slider* s = progressBar.Get()) s->value = time / timeStart;
    co_await engine::NextFrame{};
  }
}
