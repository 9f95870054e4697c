#include "ui/effects/CPong.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "ui/effects/EffectSteps.h"
#include "ui/effects/UI_Fader.h"

void CPong::Setting() {
  finalScale = engine::Vec3(1);
  initialScale = engine::Vec3(1) * scaleFactor;
  transform().localScale = initialScale;
  startingDelay = EffectWait::Of(startDelay);
  endingDelay = EffectWait::Of(exitDelay);
  fader = gameObject().GetComponent<UI_Fader>();
}

engine::Routine CPong::OpeningAction() {
  const engine::Ref<CPong> self(this);
  float i = 0;
  const float rate = 1.0f / time;
  co_await WaitFor(startingDelay);
  if (!self) co_return;
  if (UI_Fader* f = fader.Get()) f->FadeIn();
  for (;;) {
    if (!self || i >= 1) co_return;
    i += rate * world().clock().deltaTime();
    const float f = std::clamp(scaleCurve.Evaluate(i), 0.0f, 1.0f);
    transform().localScale = initialScale + (finalScale - initialScale) * f;
    co_await engine::NextFrame{};
  }
}

engine::Routine CPong::ClosingAction() {
  const engine::Ref<CPong> self(this);
  float i = 0;
  const float rate = 1.0f / time;
  co_await WaitFor(endingDelay);
  if (!self) co_return;
  if (UI_Fader* f = fader.Get()) f->FadeOut();
  for (;;) {
    if (!self) co_return;
    if (i >= 1) {
      gameObject().SetActive(false);
      co_return;
    }
    i += rate * world().clock().deltaTime();
    const float f = std::clamp(scaleCurve.Evaluate(i), 0.0f, 1.0f);
    transform().localScale = finalScale + (initialScale - finalScale) * f;
    co_await engine::NextFrame{};
  }
}
