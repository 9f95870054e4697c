/*
 * Builds the meshes on the first call of Shared, each stored at its MeshShape's numeric value.
 */
#include "engine/render/ShapeMeshes.h"

namespace engine {

ShapeMeshes::ShapeMeshes() {
  for (int i = 0; i < kCount; ++i) meshes[static_cast<size_t>(i)] = ShapeMesh::Build(static_cast<MeshShape>(i));
}

const ShapeMeshes& ShapeMeshes::Shared() {
  static const ShapeMeshes shared;
  return shared;
}

}  // namespace engine
