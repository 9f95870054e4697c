#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/MeshRenderer.h"

namespace engine {

// One corner of a shape: its position in the unit shape and its normal. w of the position is
// the capsule's cap side (-1 lower, +1 upper, 0 elsewhere): the vertex shader stretches the
// middle of a capsule and keeps its caps round whatever its size.
struct MeshVertex {
  float px, py, pz, cap;
  float nx, ny, nz;
};

// A unit shape made once and shared by every renderer of that shape: a box of side 1, a sphere
// and a capsule of diameter 1, a cylinder of diameter and height 1, a plane of side 1 facing up.
// Triangles wind so that the cross product of their first two edges points outward.
struct ShapeMesh {
  std::vector<MeshVertex> vertices;
  std::vector<uint16_t> indices;

  static ShapeMesh Build(MeshShape shape);
  size_t triangleCount() const { return indices.size() / 3; }
};

}  // namespace engine
