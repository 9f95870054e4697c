/*
 * Keeps a material's shader keywords as a small list without duplicates, searched linearly, and
 * maps property names onto two colours.
 */
#include "engine/render/Material.h"

#include <algorithm>

namespace engine {

void Material::EnableKeyword(std::string_view keyword) {
  if (!IsKeywordEnabled(keyword)) keywords.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
  std::erase_if(keywords, [&](const std::string& k) { return k == keyword; });
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return std::find(keywords.begin(), keywords.end(), keyword) != keywords.end();
}

// Any name other than "_EmissionColor" sets the main colour, even a misspelt one.
void Material::SetColor(std::string_view property, const Vec4& value) {
  if (property == "_EmissionColor") emissionColor = value;
  else color = value;
}

Vec4 Material::GetColor(std::string_view property) const {
  return property == "_EmissionColor" ? emissionColor : color;
}

}  // namespace engine
