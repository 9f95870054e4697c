/*
 * Swings a widget about z along a looping curve, holding the x and y angles read once in Awake.
 */
#include "ui/effects/CBalanco.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

void CBalanco::Awake() {
  initialRotation = engine::EulerAngles(transform().localRotation());
  finalRotation = engine::Vec3(1);
  animationCurve.postWrapMode = engine::WrapMode::Loop;
}

void CBalanco::Update() {
  graphValue = animationCurve.Evaluate(static_cast<float>(world().clock().time()));
  // A curve value of 0.5 at speed 10 gives 5 degrees, replacing the laid-out z.
  const float z = graphValue * finalRotation.z * speed;
  transform().SetLocalRotation(engine::Euler(initialRotation.x, initialRotation.y, z));
}
