#pragma once
#include "engine/render/MaskPass.h"

namespace hosts {

// What the game's objects are in a mask: the runner (the avatar's whole figure), hazards (traps,
// obstacles, enemies, the boss and shots), pickups, and the track with its walls (modules and
// the start hall); torches and anything else stay black. An object is what its parent is
// unless it is one of these itself.
engine::MaskKind MaskKindOf(const engine::GameObject& object, engine::MaskKind parent);

}  // namespace hosts
