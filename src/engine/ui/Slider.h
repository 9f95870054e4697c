#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class RectTransform;

// A value from 0 to 1 shown as a fill: the layout stretches fillRect from the left edge to
// value of the slider's width (values outside 0..1 show as empty or full).
//
// A slider that shares its object with a Button is one the player moves: a finger that comes
// down on it sets the value where it touches, across the control's width, and moves it while
// it drags; the button's own press, when the finger lifts, is still one action of its own.
class Slider : public Component {
 public:
  float value = 1;
  Ref<RectTransform> fillRect;
  // the value moves in steps of this size (0: any value), so a drag stores a few values only
  float step = 0;

  void AddListener(std::function<void(float)> listener) { onValueChanged.push_back(std::move(listener)); }
  // Sets the value (limited to 0..1, in steps) and tells the listeners when it changed.
  void SetValue(float v);

 private:
  std::vector<std::function<void(float)>> onValueChanged;
};

}  // namespace engine
