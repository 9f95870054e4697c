/*
 * Pops a widget open and shut by scale, with a fade alongside when its object has a fader. Setting
 * comes first, since it applies the starting scale and makes the waits that the opening and
 * closing routines pass to RunEffect.
 */
#include "ui/effects/CPong.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "ui/effects/EffectSteps.h"
#include "ui/effects/UI_Fader.h"

void CPong::Setting() {
  finalScale = engine::Vec3(1);
  initialScale = engine::Vec3(1) * scaleFactor;
  transform().SetLocalScale(initialScale);
  startingDelay = EffectWait::Of(startDelay);
  endingDelay = EffectWait::Of(exitDelay);
  fader = gameObject().GetComponent<UI_Fader>();
}

engine::Routine CPong::OpeningAction() {
  return RunEffect(
      *this, startingDelay, time, [this] { if (UI_Fader* f = fader.Get()) f->FadeIn(); },
      [this](float i) {
        const float f = std::clamp(scaleCurve.Evaluate(i), 0.0f, 1.0f);
        transform().SetLocalScale(initialScale + (finalScale - initialScale) * f);
      });
}

engine::Routine CPong::ClosingAction() {
  // The curve is read forwards here too: with scaleFactor 0, a value of 0.25 leaves the scale at
  // 0.75. The object is hidden only after the last step.
  return RunEffect(
      *this, endingDelay, time, [this] { if (UI_Fader* f = fader.Get()) f->FadeOut(); },
      [this](float i) {
        const float f = std::clamp(scaleCurve.Evaluate(i), 0.0f, 1.0f);
        transform().SetLocalScale(finalScale + (initialScale - finalScale) * f);
      },
      [this] { gameObject().SetActive(false); }, Course::Leaves);
}
