#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"

namespace engine {

bool Button::Press() {
  if (!interactable || !isActiveAndEnabled()) return false;
  // a listener may rebind the button; call the bindings as they were when pressed
  const auto listeners = onClick;
  for (const auto& listener : listeners) listener();
  return true;
}

}  // namespace engine
