#pragma once
#include <array>

#include "engine/render/ShapeMesh.h"

namespace engine {

// The five unit shapes, made once for the whole program and shared by every renderer.
class ShapeMeshes {
 public:
  static const ShapeMeshes& Shared();

  const ShapeMesh& Get(MeshShape shape) const { return meshes[static_cast<size_t>(shape)]; }
  uint32_t Triangles(MeshShape shape) const { return static_cast<uint32_t>(Get(shape).triangleCount()); }

  static constexpr int kCount = 5;

 private:
  ShapeMeshes();
  std::array<ShapeMesh, kCount> meshes;
};

}  // namespace engine
