#pragma once
#include "engine/core/Component.h"

namespace engine {

// The lens of the object the scene is seen from: the renderer takes the object's pose, which
// the camera rig writes, and this field of view and depth range.
class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.1f;
  float farClip = 120.0f;
};

}  // namespace engine
