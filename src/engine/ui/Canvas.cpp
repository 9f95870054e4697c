/*
 * Registers the canvas with its world's UiSystem on enable; disabling unregisters it if one
 * exists.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Canvas::OnEnable() { world().Get<UiSystem>().Register(*this); }
void Canvas::OnDisable() {
  if (UiSystem* ui = world().Find<UiSystem>()) ui->Unregister(*this);
}

}  // namespace engine
