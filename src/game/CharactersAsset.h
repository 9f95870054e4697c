#pragma once
#include <vector>

#include "game/Avatar.h"

// The designer's cast: the boss of the opening scene and the avatars in browsing order (the
// Knight first, so that the first-start defaults name an owned avatar).
struct CharactersAsset {
  const engine::Template* boss = nullptr;
  const engine::Template* enemy_01 = nullptr;  // kept for the designer; not read
  const engine::Template* enemy_02 = nullptr;  // kept for the designer; not read
  std::vector<Avatar> avatars;
};
