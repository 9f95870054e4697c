#pragma once
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// A swing: each frame the widget's z angle follows the looping curve over game time, times
// speed degrees.
class CBalanco : public engine::Component {
 public:
  engine::AnimationCurve animationCurve;
  float speed = 1;
  engine::Vec3 initialRotation{0};
  engine::Vec3 finalRotation{1};
  float graphValue = 0;

  void Awake() override;
  void Update() override;
};
