#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class RectTransform;

// A value from 0 to 1 shown as a fill: the layout stretches fillRect from the left edge to
// value of the slider's width (values outside 0..1 show as empty or full).
class Slider : public Component {
 public:
  float value = 1;
  Ref<RectTransform> fillRect;
};

}  // namespace engine
