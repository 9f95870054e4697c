#pragma once
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "ui/effects/EffectWait.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

// A slide with a fade: a widget laid out where it rests while hidden slides to the anchor
// origin of its parent on entry, fading in, and back out on exit, fading out.
class UI_Deslizante : public engine::Component {
 public:
  engine::AnimationCurve slideCurve;
  float startDelay = 0;
  float exitDelay = 0;
  float timeFade = 0.5f;
  engine::Vec3 finalPosition{0};
  engine::Vec3 initialPosition{0};
  EffectWait startingDelay;
  EffectWait endingDelay;
  float time = 0.275f;
  engine::Ref<engine::RectTransform> rect;
  engine::Ref<engine::CanvasGroup> uiElement;

  void Start() override;
  engine::Routine EntryEffect();
  engine::Routine ExitEffect();

 private:
  // From the fixed start (0 for a fade in, else 1) to value over timeFade.
  engine::Routine FadeLoadingScreen(float value);
};
