#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/RecycledAllocator.h"

namespace engine {

// How the renderer shades a surface: each kind is a procedural pattern of its own, drawn with
// no texture.
enum class Surface { Plain, Stone, Timber, Moss, Ice, Ember, Metal, Gold, Gem, Skin, Cloth, Shadow, Bubble };

// A renderer's own material: colours by property name and shader keywords. Each copy of a
// template gets its own, so changing one avatar's glow leaves the others alone.
struct Material {
  Vec4 color{1, 1, 1, 1};          // "_Color"
  Vec4 emissionColor{0, 0, 0, 1};  // "_EmissionColor"
  std::vector<std::string, RecycledAllocator<std::string>> keywords;
  Surface surface = Surface::Plain;
  float halo = 0;  // the size of a glowing halo around the shape, times its own; 0 for none
  float crack = 0;  // how broken the surface looks, from 0 (whole) to 1 (split all over)

  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;
  void SetColor(std::string_view property, const Vec4& value);
  Vec4 GetColor(std::string_view property) const;
};

}  // namespace engine
