/*
 * Drives a CanvasGroup's opacity up or down by game time and deactivates the object once a
 * fade-out ends. Awake finds the group and starts it transparent, and OnDisable makes it
 * transparent again, so the next FadeIn begins from 0. Fades start from the opacity of the moment,
 * which lets Stay turn one round without a jump.
 */
#include "ui/effects/UI_Fader.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/effects/EffectSteps.h"

void UI_Fader::Awake() {
  uiElement = gameObject().GetComponent<engine::CanvasGroup>();
  if (engine::CanvasGroup* g = uiElement.Get()) g->alpha = 0;
}

void UI_Fader::OnEnable() {
  if (!onEnabled) return;
  if (engine::CanvasGroup* g = uiElement.Get()) g->alpha = 0;
  FadeIn();
}

void UI_Fader::OnDisable() {
  if (engine::CanvasGroup* g = uiElement.Get()) g->alpha = 0;
}

void UI_Fader::FadeIn() {
  if (!gameObject().activeSelf()) gameObject().SetActive(true);
  engine::CanvasGroup* g = uiElement.Get();
  // Starting part-way does not shorten the fade: from 0.4 it still takes all of timeTrans.
  StartRoutine(FadeGroupIn(uiElement, g ? g->alpha : 0, 1, timeTrans));
}

void UI_Fader::FadeOut() {
  engine::CanvasGroup* g = uiElement.Get();
  // Without a group nothing happens at all, so the object stays active.
  if (!g || !gameObject().activeInHierarchy()) return;
  MarkLeaving(*this);  // fading away for good: nothing on it answers a press any more
  StartRoutine(FadeGroupOut(uiElement, g->alpha, 0, timeTrans));
}

void UI_Fader::Stay() {
  if (!gameObject().activeInHierarchy()) return;
  // The old fade must stop first, or its last step would still hide the object.
  StopAllRoutines();
  if (engine::RectTransform* rt = gameObject().GetComponent<engine::RectTransform>()) rt->Stay();
  FadeIn();
}

void UI_Fader::FecharObjeto() { gameObject().SetActive(false); }

engine::Routine UI_Fader::FadeGroupIn(engine::Ref<engine::CanvasGroup> group, float start, float end, float duration) {
  const double t0 = world().clock().time();
  for (;;) {
    const float p = static_cast<float>((world().clock().time() - t0) / duration);
    // From 0.4 to 1 over 0.5 s, 0.25 s in gives p 0.5 and opacity 0.7.
    if (engine::CanvasGroup* g = group.Get()) g->alpha = start + (end - start) * std::clamp(p, 0.0f, 1.0f);
    if (p >= 1) co_return;
    co_await engine::NextPhysicsStep{};
  }
}

engine::Routine UI_Fader::FadeGroupOut(engine::Ref<engine::CanvasGroup> group, float start, float end, float duration) {
  const double t0 = world().clock().time();
  for (;;) {
    const float p = static_cast<float>((world().clock().time() - t0) / duration);
    if (engine::CanvasGroup* g = group.Get()) g->alpha = start + (end - start) * std::clamp(p, 0.0f, 1.0f);
    // Tested after the write, so the opacity reaches its end before the object is hidden; if the
    // group has gone, the object is still hidden on time.
    if (p >= 1) {
      gameObject().SetActive(false);
      co_return;
    }
    co_await engine::NextPhysicsStep{};
  }
}
