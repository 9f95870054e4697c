/*
 * Copies the bullet template at the spawn object's position and rotation, or does nothing when
 * either is unset.
 */
#include "enemies/SpawnShot.h"

#include "engine/core/World.h"

SpawnShot::SpawnShot() { RegisterMethod("Shot", [this] { Shot(); }); }

void SpawnShot::Shot() {
  engine::GameObject* from = spawn.Get();
  if (!bullet || !from) return;
  world().Instantiate(*bullet, from->transform().position(), from->transform().rotation());
}
