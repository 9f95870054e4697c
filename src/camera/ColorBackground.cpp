#include "camera/ColorBackground.h"

#include "engine/core/World.h"

ColorBackground::ColorBackground() { RegisterMethod("FogColor", [this] { FogColor(); }); }

void ColorBackground::FogColor() {
  engine::MeshRenderer* renderer = fog.Get();
  if (!renderer || cor.empty()) return;
  const int i = world().random().Range(0, static_cast<int>(cor.size()));
  // the renderer's own material, so other objects sharing the look keep theirs
  renderer->material().color = cor[static_cast<size_t>(i)];
}
