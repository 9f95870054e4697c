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
  if (engine::RectTransform* r = rect.Get()) finalPosition = {r->anchoredPosition.x, r->anchoredPosition.y, 0};
  startingDelay = EffectWait::Of(startDelay);
  endingDelay = EffectWait::Of(exitDelay);
}

engine::Routine UI_Deslizante::EntryEffect() {
  const engine::Ref<UI_Deslizante> self(this);
  float i = 0;
  const float rate = 1.0f / time;
  co_await WaitFor(startingDelay);
  if (!self) co_return;
  StartRoutine(FadeLoadingScreen(1));
  for (;;) {
    if (!self) co_return;
    if (i >= 1) {
      if (engine::CanvasGroup* g = uiElement.Get()) g->alpha = 1;
      co_return;
    }
    i += rate * world().clock().deltaTime();
    const float f = std::clamp(slideCurve.Evaluate(i), 0.0f, 1.0f);
    const engine::Vec3 at = finalPosition + (initialPosition - finalPosition) * f;
    if (engine::RectTransform* r = rect.Get()) r->anchoredPosition = {at.x, at.y};
    co_await engine::NextFrame{};
  }
}

engine::Routine UI_Deslizante::ExitEffect() {
  const engine::Ref<UI_Deslizante> self(this);
  float i = 0;
  const float rate = 1.0f / time;
  co_await WaitFor(endingDelay);
  if (!self) co_return;
  StartRoutine(FadeLoadingScreen(0));
  for (;;) {
    if (!self || i >= 1) co_return;
    i += rate * world().clock().deltaTime();
    const float f = std::clamp(slideCurve.Evaluate(i), 0.0f, 1.0f);
    const engine::Vec3 at = initialPosition + (finalPosition - initialPosition) * f;
    if (engine::RectTransform* r = rect.Get()) r->anchoredPosition = {at.x, at.y};
    co_await engine::NextFrame{};
  }
}

engine::Routine UI_Deslizante::FadeLoadingScreen(float value) {
  const float start = value == 1 ? 0.0f : 1.0f;
  float t = 0;
  while (t < timeFade) {
    if (engine::CanvasGroup* g = uiElement.Get()) g->alpha = start + (value - start) * (t / timeFade);
    t += world().clock().deltaTime();
    co_await engine::NextFrame{};
  }
  if (engine::CanvasGroup* g = uiElement.Get()) g->alpha = value;
}
