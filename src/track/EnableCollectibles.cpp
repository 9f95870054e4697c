/*
 * Hides every coin group and power-up when the module wakes or is switched off, then shows at most
 * one of them, drawn from the track's random source, when it is switched on.
 */
#include "track/EnableCollectibles.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "track/CreatePlatforms.h"

void EnableCollectibles::HideAll() {
  for (engine::GameObject* c : coins)
    if (c) c->SetActive(false);
  for (engine::GameObject* p : powerUps)
    if (p) p->SetActive(false);
}

void EnableCollectibles::Awake() { HideAll(); }
void EnableCollectibles::OnDisable() { HideAll(); }

void EnableCollectibles::OnEnable() {
  engine::Random& random = CreatePlatforms::TrackRandom(world());
  // The values 0 to 84 choose coins, 85 chances in 100.
  const std::vector<engine::GameObject*>& pick = random.Range(0, 100) <= 84 ? coins : powerUps;
  // An empty list ends here after one draw instead of two.
  if (pick.empty()) return;
  if (engine::GameObject* shown = pick[static_cast<size_t>(random.Range(0, static_cast<int>(pick.size())))])
    shown->SetActive(true);
}
