#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A ribbon left behind a moving object for `time` seconds, narrowing from startWidth to
// endWidth; the renderer backend draws it from the object's recent positions.
class TrailRenderer : public Component {
 public:
  float time = 0.3f;
  float startWidth = 0.4f;
  float endWidth = 0.0f;
  Vec4 color{1, 1, 1, 1};
  bool emitting = true;
};

}  // namespace engine
