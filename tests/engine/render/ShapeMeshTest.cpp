// The shared shape meshes: each solid is closed (every edge between exactly two triangles, met
// from opposite sides), its triangles face outward and its normals point away from its centre.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "engine/render/ShapeMesh.h"

namespace {

using engine::MeshShape;
using engine::MeshVertex;
using engine::ShapeMesh;

// Where the vertex shader puts a corner of a unit shape drawn at this size (a capsule's caps
// move apart, so the band at its middle has length).
glm::vec3 Placed(const MeshVertex& v, const glm::vec3& size) {
  glm::vec3 p{v.px * size.x, v.py * size.y, v.pz * size.z};
  if (v.cap != 0) {
    const float r = std::min(0.5f * std::max(size.x, size.z), 0.5f * size.y);
    p.y = v.py * 2 * r + v.cap * (0.5f * size.y - r);
  }
  return p;
}

using Key = std::tuple<long, long, long>;
Key Weld(const glm::vec3& p) {
  return {std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4)};
}

struct Solid {
  MeshShape shape;
  glm::vec3 size;
};

class ClosedSolid : public testing::TestWithParam<Solid> {};

TEST_P(ClosedSolid, EveryEdgeJoinsTwoTrianglesThatFaceOutward) {
  const Solid s = GetParam();
  const ShapeMesh mesh = ShapeMesh::Build(s.shape);
  ASSERT_EQ(mesh.indices.size() % 3, 0u);
  std::map<std::pair<Key, Key>, int> directed;
  int faces = 0;
  for (size_t t = 0; t < mesh.indices.size(); t += 3) {
    glm::vec3 p[3];
    Key k[3];
    for (int i = 0; i < 3; ++i) {
      p[i] = Placed(mesh.vertices.at(mesh.indices[t + i]), s.size);
      k[i] = Weld(p[i]);
    }
    const glm::vec3 n = glm::cross(p[1] - p[0], p[2] - p[0]);
    if (glm::length(n) < 1e-9f) continue;  // a sliver at a pole
    ++faces;
    const glm::vec3 centroid = (p[0] + p[1] + p[2]) / 3.0f;
    EXPECT_GT(glm::dot(n, centroid), 0) << "triangle " << t / 3 << " faces inward";
    for (int i = 0; i < 3; ++i) ++directed[{k[i], k[(i + 1) % 3]}];
  }
  EXPECT_GT(faces, 10);
  for (const auto& [edge, count] : directed) {
    EXPECT_EQ(count, 1) << "an edge is walked twice the same way";
    const auto back = directed.find({edge.second, edge.first});
    EXPECT_TRUE(back != directed.end() && back->second == 1) << "an open edge";
  }
}

TEST_P(ClosedSolid, NormalsAreUnitAndPointAwayFromTheCentre) {
  const Solid s = GetParam();
  for (const MeshVertex& v : ShapeMesh::Build(s.shape).vertices) {
    const glm::vec3 n{v.nx, v.ny, v.nz};
    EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
    EXPECT_GT(glm::dot(n, Placed(v, s.size)), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ClosedSolid,
                         testing::Values(Solid{MeshShape::Box, {1, 1, 1}}, Solid{MeshShape::Sphere, {1, 1, 1}},
                                         Solid{MeshShape::Cylinder, {1, 1, 1}}, Solid{MeshShape::Capsule, {1, 1, 1}},
                                         Solid{MeshShape::Capsule, {0.5f, 1.6f, 0.4f}}));

TEST(ShapeMesh, ThePlaneFacesUpAndWindsThatWay) {
  const ShapeMesh mesh = ShapeMesh::Build(MeshShape::Plane);
  ASSERT_EQ(mesh.triangleCount(), 2u);
  for (size_t t = 0; t < mesh.indices.size(); t += 3) {
    const MeshVertex& a = mesh.vertices[mesh.indices[t]];
    const MeshVertex& b = mesh.vertices[mesh.indices[t + 1]];
    const MeshVertex& c = mesh.vertices[mesh.indices[t + 2]];
    const glm::vec3 n = glm::cross(glm::vec3(b.px - a.px, b.py - a.py, b.pz - a.pz),
                                   glm::vec3(c.px - a.px, c.py - a.py, c.pz - a.pz));
    EXPECT_GT(n.y, 0);
    EXPECT_EQ(a.ny, 1);
  }
}

}  // namespace
