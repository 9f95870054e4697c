/*
 * Pulses a widget's scale along a curve that runs forwards, then backwards, over game time.
 */
#include "ui/effects/CEscalaLoop.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

void CEscalaLoop::Awake() {
  initialScale = transform().localScale();  // kept, not applied
  finalScale = engine::Vec3(2);
  animationCurve.postWrapMode = engine::WrapMode::PingPong;
}

void CEscalaLoop::Update() {
  graphValue = animationCurve.Evaluate(static_cast<float>(world().clock().time()));
  // A curve value of 0.5 gives scale 1, the size as authored.
  transform().SetLocalScale(finalScale * graphValue);
}
