#include "ui/effects/CDeslizante.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "ui/effects/EffectSteps.h"
#include "ui/effects/UI_Fader.h"

void CDeslizante::Start() {
  rect = gameObject().GetComponent<engine::RectTransform>();
  if (engine::RectTransform* r = rect.Get()) finalPosition = {r->anchoredPosition.x, r->anchoredPosition.y, 0};
}

void CDeslizante::Setting(const engine::Vec3&) {
  startingDelay = EffectWait::Of(startDelay);
  endingDelay = EffectWait::Of(exitDelay);
  initialPosition = engine::Vec3(0);
  fader = gameObject().GetComponent<UI_Fader>();
}

engine::Routine CDeslizante::EntryEffect() {
  const engine::Ref<CDeslizante> self(this);
  float i = 0;
  const float rate = 1.0f / time;
  co_await WaitFor(startingDelay);
  if (!self) co_return;
  if (UI_Fader* f = fader.Get()) f->FadeIn();
  for (;;) {
    if (!self || i >= 1) co_return;
    i += rate * world().clock().deltaTime();
    const float f = std::clamp(slideCurve.Evaluate(i), 0.0f, 1.0f);
    const engine::Vec3 at = finalPosition + (initialPosition - finalPosition) * f;
    if (engine::RectTransform* r = rect.Get()) r->anchoredPosition = {at.x, at.y};
    co_await engine::NextFrame{};
  }
}

engine::Routine CDeslizante::ExitEffect() {
  const engine::Ref<CDeslizante> self(this);
  float i = 0;
  const float rate = 1.0f / time;
  co_await WaitFor(endingDelay);
  if (!self) co_return;
  if (UI_Fader* f = fader.Get()) f->FadeOut();
  for (;;) {
    if (!self || i >= 1) co_return;
    i += rate * world().clock().deltaTime();
    const float f = std::clamp(slideCurve.Evaluate(i), 0.0f, 1.0f);
    if (engine::RectTransform* r = rect.Get()) r->SetLocalPosition(initialPosition + (finalPosition - initialPosition) * f);
    co_await engine::NextFrame{};
  }
}
