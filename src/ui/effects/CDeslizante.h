#pragma once
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "ui/effects/EffectWait.h"

namespace engine {
class RectTransform;
}

class UI_Fader;

// A slide without its own fade: entry moves the widget's anchored position to the anchor
// origin; exit moves its local position (relative to the parent's pivot) back to where it
// was laid out. Its waits and fader are taken only by Setting.
class CDeslizante : public engine::Component {
 public:
  engine::AnimationCurve slideCurve;
  engine::Vec3 finalPosition{0};
  float startDelay = 0;
  float exitDelay = 0;
  engine::Vec3 initialPosition{0};
  EffectWait startingDelay;
  EffectWait endingDelay;
  float time = 0.275f;
  engine::Ref<UI_Fader> fader;
  engine::Ref<engine::RectTransform> rect;

  void Start() override;
  void Setting(const engine::Vec3& posInitial);  // the argument is not used
  engine::Routine EntryEffect();
  engine::Routine ExitEffect();
};
