#pragma once
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "ui/effects/EffectWait.h"

class UI_Fader;

// A pop: the widget grows from scaleFactor to full size by the curve when it opens, shrinks
// back by the same curve when it closes, and hides itself once closed. The routines are run
// by the caller, who owns them.
class CPong : public engine::Component {
 public:
  engine::AnimationCurve scaleCurve;
  float scaleFactor = 0;
  float startDelay = 0;
  float exitDelay = 0;
  engine::Vec3 initialScale{0};
  engine::Vec3 finalScale{1};
  float time = 0.25f;
  EffectWait startingDelay;
  EffectWait endingDelay;
  engine::Ref<UI_Fader> fader;

  void Setting();
  engine::Routine OpeningAction();
  engine::Routine ClosingAction();
};
