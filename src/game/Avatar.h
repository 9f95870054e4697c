#pragma once
#include "game/TypeCharacter.h"

namespace engine {
struct Template;
}

// One avatar of the menu: its kind, its template (with a Character, tagged "Player") and its
// price in stored coins.
struct Avatar {
  TypeCharacter type = TypeCharacter::Knight;
  const engine::Template* templateObject = nullptr;
  int valuer = 0;
};
