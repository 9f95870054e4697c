#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

// Keeps the fog layer at a fixed offset from the camera, below it by Offset.y.
class FogFollowCamera : public engine::Component {
 public:
  engine::Ref<engine::GameObject> cam;  // designer-set: the camera's object
  engine::Vec3 Offset{0};               // designer-set

  void Update() override;
};
