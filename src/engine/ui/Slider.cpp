#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::SetValue(float v) {
  if (!std::isfinite(v)) return;
  v = std::clamp(v, 0.0f, 1.0f);
  if (step > 0) v = std::clamp(std::round(v / step) * step, 0.0f, 1.0f);
  if (v == value) return;
  value = v;
  // a listener may add listeners; call those there were when it moved
  const auto listeners = onValueChanged;
  for (const auto& listener : listeners) listener(value);
}

}  // namespace engine
