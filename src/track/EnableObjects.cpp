/*
 * Keeps a module's obstacle set-ups hidden until it is enabled, then draws one from the track's
 * random source.
 */
#include "track/EnableObjects.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "track/CreatePlatforms.h"

void EnableObjects::HideAll() {
  for (engine::GameObject* o : objects)
    if (o) o->SetActive(false);
}

void EnableObjects::Awake() { HideAll(); }
void EnableObjects::OnDisable() { HideAll(); }

void EnableObjects::OnEnable() {
  if (objects.empty()) return;
  // With five set-ups and a limit of three, only places 0 to 2 can be drawn.
  const int m = std::min(static_cast<int>(objects.size()), CreatePlatforms::TrackTypeObstacle());
  const int chosen = CreatePlatforms::TrackRandom(world()).Range(0, m);
  if (engine::GameObject* shown = objects[static_cast<size_t>(chosen)]) shown->SetActive(true);
}
