/*
 * Registers an overlay component with the world's UiSystem when enabled and removes it when
 * disabled.
 */
#include "engine/ui/OverlayGui.h"

#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void OverlayGui::OnEnable() { world().Get<UiSystem>().Register(*this); }
void OverlayGui::OnDisable() {
  if (UiSystem* ui = world().Find<UiSystem>()) ui->Unregister(*this);
}

}  // namespace engine
