/*
 * Moves a widget between its laid-out place and the anchor origin while a separate routine fades
 * it. Start has to run before the effects, since it finds the two components and reads the resting
 * place from the layout. Slide and fade keep their own durations, so either can end first.
 */
#include "ui/effects/UI_Deslizante.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/effects/EffectSteps.h"

void UI_Deslizante::Start() {
  rect = gameObject().GetComponent<engine::RectTransform>();
  uiElement = gameObject().GetComponent<engine::CanvasGroup>();
  initialPosition = engine::Vec3(0);
  // Despite its name, finalPosition is the hidden place: entry starts from it and exit returns to
  // it.
  if (engine::RectTransform* r = rect.Get()) finalPosition = {r->anchoredPosition.x, r->anchoredPosition.y, 0};
  startingDelay = EffectWait::Of(startDelay);
  endingDelay = EffectWait::Of(exitDelay);
}

engine::Routine UI_Deslizante::EntryEffect() {
  return RunEffect(
      *this, startingDelay, time, [this] { StartRoutine(FadeLoadingScreen(1)); },
      [this](float i) {
        const float f = std::clamp(slideCurve.Evaluate(i), 0.0f, 1.0f);
        // Laid out at x = -800, a curve value of 0.25 puts the widget at -600.
        const engine::Vec3 at = finalPosition + (initialPosition - finalPosition) * f;
        if (engine::RectTransform* r = rect.Get()) r->anchoredPosition = {at.x, at.y};
      },
      [this] { if (engine::CanvasGroup* g = uiElement.Get()) g->alpha = 1; });
}

engine::Routine UI_Deslizante::ExitEffect() {
  return RunEffect(
      *this, endingDelay, time, [this] { StartRoutine(FadeLoadingScreen(0)); },
      [this](float i) {
        const float f = std::clamp(slideCurve.Evaluate(i), 0.0f, 1.0f);
        const engine::Vec3 at = initialPosition + (finalPosition - initialPosition) * f;
        if (engine::RectTransform* r = rect.Get()) r->anchoredPosition = {at.x, at.y};
      });
}

engine::Routine UI_Deslizante::FadeLoadingScreen(float value) {
  const float start = value == 1 ? 0.0f : 1.0f;
  float t = 0;
  while (t < timeFade) {
    // Written before the time is added, so the first frame shows exactly the start opacity.
    if (engine::CanvasGroup* g = uiElement.Get()) g->alpha = start + (value - start) * (t / timeFade);
    t += world().clock().deltaTime();
    co_await engine::NextFrame{};
  }
  // The loop stops short of the target, and doesn't run at all when timeFade is 0, so the exact
  // value is set here.
  if (engine::CanvasGroup* g = uiElement.Get()) g->alpha = value;
}
