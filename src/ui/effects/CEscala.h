#pragma once
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "ui/effects/EffectWait.h"

class UI_Fader;

// A grow: the widget is hidden at scale 0 from its set-up, grows to scaleMultiplier by the
// curve on entry, and shrinks back linearly on exit.
class CEscala : public engine::Component {
 public:
  engine::AnimationCurve scalingCurve;
  float scaleMultiplier = 1;
  float startDelay = 0;
  float endDelay = 0;
  engine::Vec3 initialScale{0};
  engine::Vec3 finalScale{1};
  float time = 0.25f;
  EffectWait startingDelay;
  EffectWait endingDelay;
  engine::Ref<UI_Fader> fader;

  void Setting();
  engine::Routine EntryEffect();
  engine::Routine ExitEffect();
};
