#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

// Lays a flat shadow on the ground under its owner, tilted with the ground's slope; with no
// ground below, the shadow is sent out of sight.
class BlobShadowScript : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _parent;     // designer-set: the shadow object
  engine::Vec3 _parentOffset{0, 0.01f, 0};     // designer-set: just above the surface
  uint32_t _layerMask = 0;                     // designer-set: the layers that count as ground

  void Update() override;
};
