#pragma once
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

// The colour-safe cues, hidden until the player turns them on: each adds its dressing under
// owner with the component that shows it. Hazards wear bands of black and yellow, a pattern
// that reads by its light and dark alone; pickups stand on a bright ring.
namespace content::colorsafe {

// Flat bands across a trap's face (x by z, centred on at), reaching margin past it on every side.
void FlatBands(engine::GameObject& owner, const engine::Vec3& at, engine::Vec2 footprint, float margin);
// Bands round a long box along its x axis (a blade), just outside its faces.
void WrapBands(engine::GameObject& owner, const engine::Vec3& size);
// Dark spikes round a flying shot.
void ShotSpikes(engine::GameObject& owner, float radius);
// A bright ring on the ground under a pickup.
void PickupRing(engine::GameObject& owner, float radius);

}  // namespace content::colorsafe
