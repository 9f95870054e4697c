#include "ui/effects/CEscala.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "ui/effects/EffectSteps.h"
#include "ui/effects/UI_Fader.h"

void CEscala::Setting() {
  initialScale = engine::Vec3(0);
  finalScale = engine::Vec3(1) * scaleMultiplier;
  transform().localScale = initialScale;
  startingDelay = EffectWait::Of(startDelay);
  endingDelay = EffectWait::Of(endDelay);
  fader = gameObject().GetComponent<UI_Fader>();
}

engine::Routine CEscala::EntryEffect() {
  const engine::Ref<CEscala> self(this);
  float i = 0;
  const float rate = 1.0f / time;
  co_await WaitFor(startingDelay);
  if (!self) co_return;
  if (UI_Fader* f = fader.Get()) f->FadeIn();
  for (;;) {
    if (!self || i >= 1) co_return;
    i += rate * world().clock().deltaTime();
    const float f = std::clamp(scalingCurve.Evaluate(i), 0.0f, 1.0f);
    transform().localScale = initialScale + (finalScale - initialScale) * f;
    co_await engine::NextFrame{};
  }
}

engine::Routine CEscala::ExitEffect() {
  const engine::Ref<CEscala> self(this);
  float i = 0;
  const float rate = 1.0f / time;
  co_await WaitFor(endingDelay);
  if (!self) co_return;
  if (UI_Fader* f = fader.Get()) f->FadeOut();
  for (;;) {
    if (!self || i >= 1) co_return;
    i += rate * world().clock().deltaTime();
    // the way out is linear in time, whatever the curve
    transform().localScale = finalScale + (initialScale - finalScale) * std::clamp(i, 0.0f, 1.0f);
    co_await engine::NextFrame{};
  }
}
