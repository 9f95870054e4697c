#pragma once
#include <vector>

// The game's sound effects, made by code: one recipe per effect name, some with variants.
namespace content {

struct EffectRecipe {
  const char* name;  // the name the game plays it by
  int variants;
  std::vector<float> (*make)(int variant);  // mono samples at 48 kHz
  // played again within streakGap seconds, it climbs these steps in semitones (none: it never does)
  std::vector<float> streak = {};
  float streakGap = 0;
};

// Every effect the game asks for, with the enemies' attack sounds.
const std::vector<EffectRecipe>& EffectRecipes();

}  // namespace content
