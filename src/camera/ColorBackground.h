#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

// Tints the fog layer with one colour of its list, picked at random; the loading screen asks
// for a new one each time it ends.
class ColorBackground : public engine::Component {
 public:
  ColorBackground();

  engine::Ref<engine::MeshRenderer> fog;  // designer-set
  std::vector<engine::Vec4> cor;          // designer-set: red, green, blue, alpha

  void FogColor();
};
