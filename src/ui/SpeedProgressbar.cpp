/*
 * Runs the speed boost's countdown and keeps the music's pitch in step with it. Raising and
 * lowering are the same PitchSpeed call, so pitchRaised records whether a lowering is still due.
 * The countdown's end and OnDisable both go through LowerPitch, and whichever comes first does the
 * work.
 */
#include "ui/SpeedProgressbar.h"

#include "engine/core/World.h"
#include "engine/ui/Slider.h"
#include "game/GameManager.h"
#include "ui/AudioCalls.h"
#include "ui/effects/UI_Fader.h"

void SpeedProgressbar::UpdateProgressBar() {
  ui_audio::PitchSpeed();
  pitchRaised = true;
  time = timeStart;
  if (engine::Slider* s = progressBar.Get()) s->value = 1;
  StartRoutine(Progressbar());
}

void SpeedProgressbar::RestartProgressBar() {
  time = timeStart;
  if (engine::Slider* s = progressBar.Get()) s->value = 1;
}

engine::Routine SpeedProgressbar::Progressbar() {
  for (;;) {
    if (time <= 0) {
      GameManager::Instance().DecreaseSpeed();
      LowerPitch();
      if (UI_Fader* f = fade.Get()) f->FadeOut();
      co_return;
    }
    time -= world().clock().deltaTime();
    if (engine::Slider* s = progressBar.Get()) s->value = time / timeStart;
    co_await engine::NextFrame{};
  }
}

void SpeedProgressbar::OnDisable() { LowerPitch(); }

void SpeedProgressbar::LowerPitch() {
  // Without this test, a bar disabled after its countdown ended would switch the pitch a second
  // time.
  if (!pitchRaised) return;
  pitchRaised = false;
  ui_audio::PitchSpeed();
}
