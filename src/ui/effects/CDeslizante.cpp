/*
 * Slides the widget between its laid-out place and zero, handing RunEffect a delay, a duration, a
 * fade call and a step function. Start stores the laid-out position and Setting supplies the waits
 * and the fader, so both must have run before an effect is started.
 */
#include "ui/effects/CDeslizante.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "ui/effects/EffectSteps.h"
#include "ui/effects/UI_Fader.h"

void CDeslizante::Start() {
  rect = gameObject().GetComponent<engine::RectTransform>();
  // Has to be read before the first slide moves the widget away from it.
  if (engine::RectTransform* r = rect.Get()) finalPosition = {r->anchoredPosition.x, r->anchoredPosition.y, 0};
}

void CDeslizante::Setting(const engine::Vec3&) {
  startingDelay = EffectWait::Of(startDelay);
  endingDelay = EffectWait::Of(exitDelay);
  initialPosition = engine::Vec3(0);
  fader = gameObject().GetComponent<UI_Fader>();
}

engine::Routine CDeslizante::EntryEffect() {
  return RunEffect(
      *this, startingDelay, time, [this] { if (UI_Fader* f = fader.Get()) f->FadeIn(); },
      [this](float i) {
        // Clamped so that a curve overshooting 0 to 1 cannot carry the widget past either end.
        const float f = std::clamp(slideCurve.Evaluate(i), 0.0f, 1.0f);
        // From x = 200 to 0, a curve value of 0.25 gives 200 + (0 - 200) * 0.25 = 150.
        const engine::Vec3 at = finalPosition + (initialPosition - finalPosition) * f;
        if (engine::RectTransform* r = rect.Get()) r->anchoredPosition = {at.x, at.y};
      });
}

engine::Routine CDeslizante::ExitEffect() {
  return RunEffect(
      *this, endingDelay, time, [this] { if (UI_Fader* f = fader.Get()) f->FadeOut(); },
      [this](float i) {
        const float f = std::clamp(slideCurve.Evaluate(i), 0.0f, 1.0f);
        // The same blend with its ends swapped: 0.25 now gives x = 50.
        if (engine::RectTransform* r = rect.Get()) r->SetLocalPosition(initialPosition + (finalPosition - initialPosition) * f);
      });
}
