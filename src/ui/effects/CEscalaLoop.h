#pragma once
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// A pulse: each frame the widget's scale is twice the ping-ponging curve's value over game time.
class CEscalaLoop : public engine::Component {
 public:
  engine::AnimationCurve animationCurve;
  engine::Vec3 initialScale{1};
  engine::Vec3 finalScale{2};
  float graphValue = 0;

  void Awake() override;
  void Update() override;
};
