/*
 * Grows a widget from scale 0 and shrinks it back, both through RunEffect. Setting has to run
 * first: it hides the widget, makes the two waits and finds the fader that the routines start
 * alongside the scaling.
 */
#include "ui/effects/CEscala.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "ui/effects/EffectSteps.h"
#include "ui/effects/UI_Fader.h"

void CEscala::Setting() {
  initialScale = engine::Vec3(0);
  finalScale = engine::Vec3(1) * scaleMultiplier;
  transform().SetLocalScale(initialScale);
  // The delays are copied here, so changing them later does nothing until Setting runs again.
  startingDelay = EffectWait::Of(startDelay);
  endingDelay = EffectWait::Of(endDelay);
  fader = gameObject().GetComponent<UI_Fader>();
}

engine::Routine CEscala::EntryEffect() {
  return RunEffect(
      *this, startingDelay, time, [this] { if (UI_Fader* f = fader.Get()) f->FadeIn(); },
      [this](float i) {
        // The clamp cuts off a curve that overshoots: at scaleMultiplier 2, 0.5 gives scale 1 and
        // 1.2 still gives 2.
        const float f = std::clamp(scalingCurve.Evaluate(i), 0.0f, 1.0f);
        transform().SetLocalScale(initialScale + (finalScale - initialScale) * f);
      });
}

engine::Routine CEscala::ExitEffect() {
  return RunEffect(
      *this, endingDelay, time, [this] { if (UI_Fader* f = fader.Get()) f->FadeOut(); },
      [this](float i) {
        // the way out is linear in time, whatever the curve
        transform().SetLocalScale(finalScale + (initialScale - finalScale) * std::clamp(i, 0.0f, 1.0f));
      });
}
