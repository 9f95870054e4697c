#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/RecycledAllocator.h"
#include "engine/render/Material.h"

namespace engine {

// The procedural shapes the content builds its meshes from.
enum class MeshShape { Box, Sphere, Capsule, Cylinder, Plane };

// Draws one shape with its materials, at the object's transform; the renderer backend reads it
// each frame.
class MeshRenderer : public Component {
 public:
  MeshShape shape = MeshShape::Box;
  Vec3 size{1};    // local extent of the shape before the object's scale
  Vec3 offset{0};  // local centre
  std::vector<Material, RecycledAllocator<Material>> materials{Material{}};

  Material& material() { return materials.front(); }
};

}  // namespace engine
